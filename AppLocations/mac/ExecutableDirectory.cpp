#include "mac/ExecutableDirectory.h"

#include <limits.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "Zel/AppLocations/mac/AppLocationsMac.h"
#include "internal/ForkSafeOnce.h"
#include "platform/ExecutablePath.h"

namespace Tavrin {
namespace Core {
namespace internal {

namespace {

std::string QueryExecutablePath(bool& canonical) {
    char buffer[4096];
    std::uint32_t size = sizeof buffer;
    if (platform::GetExecutablePath(buffer, &size, &canonical) == 0) return buffer;

    // Too long for the buffer, which then holds no path: ask again with the size reported.
    std::string heap;
    while (size > heap.size()) {
        heap.assign(size, '\0');
        if (platform::GetExecutablePath(heap.data(), &size, &canonical) == 0) {
            heap.resize(std::strlen(heap.c_str()));  // the path ends at its NUL
            return heap;
        }
    }
    throw std::length_error("the executable's path does not fit the size the platform reported");
}

ExecutableDirectory Stored(const std::string& text, bool canonical) {
    // Only text[0, size) is written: the rest of its pages stays untouched.
    ExecutableDirectory stored;
    if (text.size() >= sizeof stored.text) {
        throw std::length_error("the executable's folder is longer than PATH_MAX");
    }
    std::memcpy(stored.text, text.data(), text.size());
    stored.size = text.size();
    stored.canonical = canonical;
    return stored;
}

// E is absolute and names the folder that holds the running program (or the link it was
// started through, or the folder it lay in when it has been removed since); where there is no
// such folder the question fails, and the next one tries again.
ExecutableDirectory FindExecutableDirectory() {
    // The parent is taken before any link is resolved: a start through a link in another
    // folder belongs to that folder. A bare name was started from the working folder; "//X"
    // has no parent either (its "//" is a root name), but lies in the root.
    bool alreadyCanonical = false;
    const std::string started = QueryExecutablePath(alreadyCanonical);
    ioPath folder = ioPath(started).parent_path();
    if (folder.empty()) folder = started.compare(0, 1, "/") == 0 ? "/" : ".";
    // The folder of a canonical path is canonical: asking the file system again would only
    // repeat what the platform has just resolved.
    if (alreadyCanonical) return Stored(folder.make_preferred().string(), true);
    std::error_code error;
    ioPath canonical = folder.canonical_path(error);
    if (!error) {
        canonical.make_preferred();
        return Stored(canonical.string(), true);
    }
    // An absolute folder below one that this user may not search still names the program's
    // folder, as the kernel knows it; only its links cannot be followed from here. Anything
    // else unresolved names no folder here, and a relative one would move with the working
    // folder.
    if (error == std::errc::permission_denied && started.compare(0, 1, "/") == 0) {
        return Stored(folder.string(), false);
    }
    throw std::system_error(error, "the executable's folder: \"" + folder.string() + "\"");
}

}  // namespace

const ExecutableDirectory& CachedExecutableDirectory() {
    static ForkSafeOnce<ExecutableDirectory> canonicalDir;
    return canonicalDir.Get(FindExecutableDirectory);
}

EntryBelow EntryBelowExecutableDirectory(int levelsUp, const char* name) {
    const ExecutableDirectory& e = CachedExecutableDirectory();
    const std::size_t dirSize = e.size;
    const std::size_t nameSize = name != nullptr ? std::strlen(name) : 0;

    // The path exactly as E / ".." / ... / name joins it, in one allocation.
    const auto joined = [&] {
        std::string text;
        text.reserve(dirSize + 3 * static_cast<std::size_t>(levelsUp) + nameSize + 1);
        text.assign(e.text, dirSize);
        const auto append = [&text](const char* component) {
            if (!text.empty() && text.back() != '/') text += '/';
            text += component;
        };
        for (int level = 0; level < levelsUp; ++level) append("..");
        if (name != nullptr) append(name);
        return ioPath(std::move(text));
    };
    // The full way, as CanonicalPreferredPath takes it; an entry resolved is there, and only
    // where that fails is the disk asked whether anything is.
    const auto resolved = [&] {
        ioPath path = joined();
        std::error_code error;
        ioPath canonical = path.canonical_path(error);
        if (!error) return EntryBelow{std::move(canonical.make_preferred()), true};
        const bool exists = ioPath::exists(path);
        return EntryBelow{std::move(path), exists};
    };
    if (!e.canonical) return resolved();

    std::size_t end = dirSize;  // the ancestor is text[0, end); "/" is its own parent
    for (int level = 0; level < levelsUp && end > 1; ++level) {
        std::size_t slash = end - 1;
        while (slash > 0 && e.text[slash] != '/') --slash;
        end = slash == 0 ? 1 : slash;
    }
    if (name == nullptr) return {ioPath(std::string(e.text, end)), true};

    // The candidate is built on the stack: the one allocation is for the answer.
    char candidate[PATH_MAX];
    const std::size_t separator = end > 1 ? 1 : 0;
    const std::size_t size = end + separator + nameSize;
    if (size >= sizeof candidate) return resolved();
    std::memcpy(candidate, e.text, end);
    if (separator != 0) candidate[end] = '/';
    std::memcpy(candidate + end + separator, name, nameSize + 1);

    struct stat entry {};
    if (lstat(candidate, &entry) == 0) {
        if (!S_ISLNK(entry.st_mode)) return {ioPath(std::string(candidate, size)), true};
    } else if (errno == ENOENT || errno == ENOTDIR) {
        // Nothing there: the path as joined, as the canonical form falls back.
        return {joined(), false};
    }
    // A link, or an answer that only a full resolution can give.
    return resolved();
}

}  // namespace internal

// Beside the cache it copies, so that a later call reaches the value without a call of its own.
ioPath AppLocationsMac::GetCurrentExecutableDirectory() {
    return internal::CachedExecutableDirectory().string();
}

}  // namespace Core
}  // namespace Tavrin

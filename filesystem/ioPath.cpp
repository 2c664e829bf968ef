#define BOOST_FILESYSTEM_VERSION 3
#include "Zel/filesystem/ioPath.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <utility>

namespace fs = boost::filesystem;

namespace Tavrin {

namespace {

[[noreturn]] void ThrowFor(std::error_code error, const char* what, const std::string& path) {
    throw std::system_error(error, std::string(what) + ": \"" + path + "\"");
}

}  // namespace

ioPath::ioPath(const char* text) : text_(text) {}
ioPath::ioPath(const std::string& text) : text_(text) {}
ioPath::ioPath(std::string&& text) noexcept : text_(std::move(text)) {}

// The append of Boost.Filesystem's v3 path, in one allocation: a separator goes between the two
// unless the left one is empty or ends in one, or the right one starts with one.
ioPath ioPath::operator/(const ioPath& rhs) const {
    if (rhs.text_.empty()) return *this;
    const bool separator = !text_.empty() && text_.back() != '/' && rhs.text_.front() != '/';
    std::string joined;
    joined.reserve(text_.size() + separator + rhs.text_.size());
    joined += text_;
    if (separator) joined += '/';
    joined += rhs.text_;
    return ioPath(std::move(joined));
}

ioPath ioPath::parent_path() const { return ioPath(fs::path(text_).parent_path().string()); }

namespace {

// realpath(3) resolves the whole path in one call of the C library, where a walk of our own
// would ask the file system again for every component it has already resolved.
bool ResolveWithRealpath(const std::string& path, char (&resolved)[PATH_MAX], std::size_t& size) {
    if (realpath(path.c_str(), resolved) == nullptr) return false;
    size = std::strlen(resolved);
    return true;
}

#ifdef __linux__
enum class KernelAnswer { resolved, failed, unknown };

// The kernel resolves a whole path in one open(2) and names what it found under
// /proc/self/fd: three system calls, where realpath(3) makes one for every component.
KernelAnswer ResolveWithKernel(const std::string& path, char (&resolved)[PATH_MAX],
                               std::size_t& size) {
    const int fd = open(path.c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0) {
        // Out of descriptors or memory says nothing about the path.
        const bool aboutThePath = errno != EMFILE && errno != ENFILE && errno != ENOMEM;
        return aboutThePath ? KernelAnswer::failed : KernelAnswer::unknown;
    }
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, resolved, sizeof resolved);
    close(fd);
    // No /proc, a name too long to say, an entry removed meanwhile (" (deleted)") or one outside
    // this process's root: realpath(3) knows what to answer.
    static constexpr char kDeleted[] = " (deleted)";
    constexpr ssize_t kDeletedSize = sizeof kDeleted - 1;
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof resolved) || resolved[0] != '/' ||
        (n >= kDeletedSize &&
         std::memcmp(resolved + n - kDeletedSize, kDeleted, kDeletedSize) == 0)) {
        return KernelAnswer::unknown;
    }
    size = static_cast<std::size_t>(n);
    return KernelAnswer::resolved;
}
#endif

// False, with errno set, when the path cannot be resolved.
bool Resolve(const std::string& path, char (&resolved)[PATH_MAX], std::size_t& size) {
#ifdef __linux__
    switch (ResolveWithKernel(path, resolved, size)) {
        case KernelAnswer::resolved:
            return true;
        case KernelAnswer::failed:
            return false;
        case KernelAnswer::unknown:
            break;
    }
#endif
    return ResolveWithRealpath(path, resolved, size);
}

}  // namespace

ioPath ioPath::canonical_path(std::error_code& error) const {
    char resolved[PATH_MAX];
    std::size_t size = 0;
    if (!Resolve(text_, resolved, size)) {
        error.assign(errno, std::generic_category());
        return {};
    }
    error.clear();
    return ioPath(std::string(resolved, size));
}

ioPath ioPath::canonical_path() const {
    std::error_code error;
    ioPath resolved = canonical_path(error);
    if (error) ThrowFor(error, "canonical_path", text_);
    return resolved;
}

// "/" is the only separator on POSIX, and already the preferred one.
ioPath& ioPath::make_preferred() { return *this; }

bool ioPath::exists(const ioPath& path, std::error_code& why) noexcept {
    struct stat entry {};
    // EOVERFLOW: an entry is there, too large to describe.
    if (stat(path.text_.c_str(), &entry) == 0 || errno == EOVERFLOW) {
        why.clear();
        return true;
    }
    why.assign(errno, std::generic_category());
    return false;
}

bool ioPath::exists(const ioPath& path) {
    std::error_code why;
    const bool found = exists(path, why);
    if (why == std::errc::not_enough_memory) ThrowFor(why, "exists", path.text_);
    return found;
}

std::ostream& operator<<(std::ostream& out, const ioPath& path) { return out << path.string(); }

}  // namespace Tavrin

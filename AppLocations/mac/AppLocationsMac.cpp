#include "Zel/AppLocations/mac/AppLocationsMac.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "internal/NoDestructor.h"
#include "platform/ExecutablePath.h"

namespace Tavrin {
namespace Core {

namespace {

std::string QueryExecutablePath() {
    char buffer[4096];
    std::uint32_t size = sizeof buffer;
    if (platform::GetExecutablePath(buffer, &size) == 0) return buffer;

    // Too long for the buffer, which then holds no path: ask again with the size reported.
    std::string heap;
    while (size > heap.size()) {
        heap.assign(size, '\0');
        if (platform::GetExecutablePath(heap.data(), &size) == 0) return heap.c_str();
    }
    throw std::length_error("the executable's path does not fit the size the platform reported");
}

ioPath FindExecutableDirectory() {
    // The parent is taken before any link is resolved: a start through a link in another
    // folder belongs to that folder.
    return AppLocationsMac::CanonicalPreferredPath(ioPath(QueryExecutablePath()).parent_path());
}

}  // namespace

AppLocationsMac::~AppLocationsMac() = default;

ioPath AppLocationsMac::GetCurrentExecutableDirectory() {
    static const internal::NoDestructor<ioPath> canonicalDir(FindExecutableDirectory());
    return canonicalDir.get();
}

ioPath AppLocationsMac::CanonicalPreferredPath(const ioPath& path) {
    try {
        ioPath canonical = path.canonical_path();
        canonical.make_preferred();
        return canonical;
    } catch (...) {
        // Whatever went wrong, the path as given is the answer: a missing folder is not an error.
        return path;
    }
}

ioPath AppLocationsMac::GetPathToResources() const {
    return CanonicalPreferredPath(GetCurrentExecutableDirectory() / ".." / "Resources");
}

ioPath AppLocationsMac::GetPathToFontConfigFile() const {
    return GetPathToResources() / "fonts.conf";
}

ioPath AppLocationsMac::GetPathToExecutables() const { return GetCurrentExecutableDirectory(); }

ioPath AppLocationsMac::GetPathToExecutable(const ioPath& name) const {
    return GetPathToExecutables() / name;
}

ioPath AppLocationsMac::GetPathToLibraries() const { return "@executable_path/../Frameworks/"; }

ioPath AppLocationsMac::GetExecutableName(const std::string& name) const { return name; }

}  // namespace Core
}  // namespace Tavrin

#include "Zel/AppLocations/mac/AppLocationsMac.h"

#include "mac/ExecutableDirectory.h"

namespace Tavrin {
namespace Core {

namespace {

bool IsFixuped() {
    // The finished bundle's resources folder, whichever layout is chosen in the end.
    const ioPath resources = AppLocationsMac().GetPathToResources();
    return ioPath::exists(resources) && !ioPath::exists(resources / "nofixup");
}

}  // namespace

AppLocationsMacWithoutFixup::~AppLocationsMacWithoutFixup() = default;

ioPath AppLocationsMacWithoutFixup::GetPathToResources() const {
    return internal::CanonicalBelowExecutableDirectory(3, "bin");
}

ioPath AppLocationsMacWithoutFixup::GetPathToExecutables() const { return GetPathToLibraries(); }

ioPath AppLocationsMacWithoutFixup::GetPathToLibraries() const {
    return internal::CanonicalBelowExecutableDirectory(3, nullptr);
}

bool AppLocationsMacWithoutFixup::IsApplicationBuildWithoutFixup() {
    static const bool isFixuped = IsFixuped();
    return !isFixuped;
}

}  // namespace Core
}  // namespace Tavrin

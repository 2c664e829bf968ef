/*
 * Answers for a developer build by climbing three levels from E, and tells such a build from a
 * finished bundle by its resources folder.
 */
#include "Zel/AppLocations/mac/AppLocationsMac.h"

#include "internal/ForkSafeOnce.h"
#include "mac/ExecutableDirectory.h"

namespace Tavrin {
namespace Core {

namespace {

bool IsFixuped() {
    // The finished bundle's resources folder, C(E/../Resources), whichever layout is chosen in
    // the end.
    const internal::EntryBelow resources = internal::EntryBelowExecutableDirectory(1, "Resources");
    // A missing folder settles it, with no second look for the marker.
    return resources.exists && !ioPath::exists(resources.path / "nofixup");
}

}  // namespace

AppLocationsMacWithoutFixup::~AppLocationsMacWithoutFixup() = default;

ioPath AppLocationsMacWithoutFixup::GetPathToResources() const {
    return internal::CanonicalBelowExecutableDirectory(3, "bin");
}

// The inherited GetPathToExecutable joins onto this, so "helper" gives R/helper.
ioPath AppLocationsMacWithoutFixup::GetPathToExecutables() const { return GetPathToLibraries(); }

ioPath AppLocationsMacWithoutFixup::GetPathToLibraries() const {
    return internal::CanonicalBelowExecutableDirectory(3, nullptr);
}

bool AppLocationsMacWithoutFixup::IsApplicationBuildWithoutFixup() {
    static internal::ForkSafeOnce<bool> isFixuped;
    // The cache holds the opposite answer, true for a finished bundle, hence the negation.
    return !isFixuped.Get(IsFixuped);
}

}  // namespace Core
}  // namespace Tavrin

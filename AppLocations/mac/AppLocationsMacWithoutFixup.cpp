#include "Zel/AppLocations/mac/AppLocationsMac.h"

namespace Tavrin {
namespace Core {

AppLocationsMacWithoutFixup::~AppLocationsMacWithoutFixup() = default;

ioPath AppLocationsMacWithoutFixup::GetPathToResources() const {
    return CanonicalPreferredPath(GetCurrentExecutableDirectory() / ".." / ".." / ".." / "bin");
}

ioPath AppLocationsMacWithoutFixup::GetPathToExecutables() const { return GetPathToLibraries(); }

ioPath AppLocationsMacWithoutFixup::GetPathToLibraries() const {
    return CanonicalPreferredPath(GetCurrentExecutableDirectory() / ".." / ".." / "..");
}

}  // namespace Core
}  // namespace Tavrin

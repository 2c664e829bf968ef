#include "Zel/AppLocations/mac/AppLocationsMac.h"

namespace Tavrin {
namespace Core {

AppLocationsMacWithoutBundle::~AppLocationsMacWithoutBundle() = default;

ioPath AppLocationsMacWithoutBundle::GetPathToResources() const {
    return CanonicalPreferredPath(GetCurrentExecutableDirectory() / "bin");
}

ioPath AppLocationsMacWithoutBundle::GetPathToExecutables() const {
    return GetCurrentExecutableDirectory();
}

ioPath AppLocationsMacWithoutBundle::GetPathToLibraries() const { return GetPathToExecutables(); }

bool AppLocationsMacWithoutBundle::IsUnBundled() {
    static const bool isUnBundled =
        !ioPath::exists(CanonicalPreferredPath(GetCurrentExecutableDirectory() / ".." / "MacOS"));
    return isUnBundled;
}

}  // namespace Core
}  // namespace Tavrin

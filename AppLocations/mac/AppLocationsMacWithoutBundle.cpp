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

}  // namespace Core
}  // namespace Tavrin

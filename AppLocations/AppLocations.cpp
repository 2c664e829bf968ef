#include "Zel/AppLocations/AppLocations.h"

#include "Zel/AppLocations/mac/AppLocationsMac.h"
#include "internal/NoDestructor.h"

namespace Tavrin {
namespace Core {

// Out of line so that the type information and virtual table live in this library alone.
AppLocations::~AppLocations() = default;

// Both tests are cached, so every module that asks is handed the same object.
const AppLocations& AppLocations::SelectLocations() {
    if (AppLocationsMacWithoutBundle::IsUnBundled()) {
        static const internal::NoDestructor<AppLocationsMacWithoutBundle> instanceUnBundled;
        return instanceUnBundled.get();
    }
    if (AppLocationsMacWithoutFixup::IsApplicationBuildWithoutFixup()) {
        static const internal::NoDestructor<AppLocationsMacWithoutFixup> instanceWithoutFixup;
        return instanceWithoutFixup.get();
    }
    static const internal::NoDestructor<AppLocationsMac> instance;
    return instance.get();
}

}  // namespace Core
}  // namespace Tavrin

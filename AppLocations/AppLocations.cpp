#include "Zel/AppLocations/AppLocations.h"

#include "Zel/AppLocations/mac/AppLocationsMac.h"
#include "internal/NoDestructor.h"

namespace Tavrin {
namespace Core {

namespace {

const AppLocations& SelectLocations() {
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

}  // namespace

// Out of line so that the type information and virtual table live in this library alone.
AppLocations::~AppLocations() = default;

const AppLocations& AppLocations::GetLocations() {
    // Both tests are cached, so every call would select the same object: remember it, and later
    // calls cost one check of an initialised static.
    static const AppLocations& selected = SelectLocations();
    return selected;
}

}  // namespace Core
}  // namespace Tavrin

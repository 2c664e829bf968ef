#include "Zel/AppLocations/AppLocations.h"

#include "Zel/AppLocations/mac/AppLocationsMac.h"
#include "internal/NoDestructor.h"

namespace Tavrin {
namespace Core {

namespace {

const AppLocations& DecideLayout() {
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

const AppLocations& AppLocations::SelectLocations() {
    // Both tests are cached, so every call would decide the same: remember the object, and the
    // callers' own statics all hold this one.
    static const AppLocations& selected = DecideLayout();
    return selected;
}

}  // namespace Core
}  // namespace Tavrin

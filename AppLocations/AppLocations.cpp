#include "Zel/AppLocations/AppLocations.h"

#include "Zel/AppLocations/mac/AppLocationsMac.h"
#include "internal/NoDestructor.h"

namespace Tavrin {
namespace Core {

// Out of line so that the type information and virtual table live in this library alone.
AppLocations::~AppLocations() = default;

namespace {

const AppLocations& ChooseLayout() {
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

// The tests are decided once per process, so the object they select can be remembered: a later
// call is one check of this static, not two calls through the tests.
const AppLocations& AppLocations::GetLocations() {
    static const AppLocations& selected = ChooseLayout();
    return selected;
}

}  // namespace Core
}  // namespace Tavrin

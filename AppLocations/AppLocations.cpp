#include "Zel/AppLocations/AppLocations.h"

#include "Zel/AppLocations/mac/AppLocationsMac.h"
#include "internal/ForkSafeOnce.h"

namespace Tavrin {
namespace Core {

// Out of line so that the type information and virtual table live in this library alone.
AppLocations::~AppLocations() = default;

namespace {

template <typename Layout>
const AppLocations& Instance(internal::ForkSafeOnce<Layout>& instance) {
    return instance.Get([] { return Layout(); });
}

const AppLocations* ChooseLayout() {
    if (AppLocationsMacWithoutBundle::IsUnBundled()) {
        static internal::ForkSafeOnce<AppLocationsMacWithoutBundle> instanceUnBundled;
        return &Instance(instanceUnBundled);
    }
    if (AppLocationsMacWithoutFixup::IsApplicationBuildWithoutFixup()) {
        static internal::ForkSafeOnce<AppLocationsMacWithoutFixup> instanceWithoutFixup;
        return &Instance(instanceWithoutFixup);
    }
    static internal::ForkSafeOnce<AppLocationsMac> instance;
    return &Instance(instance);
}

}  // namespace

// The tests are decided once per process, so the object they select can be remembered: a later
// call is one check of this static, not two calls through the tests.
const AppLocations& AppLocations::GetLocations() {
    static internal::ForkSafeOnce<const AppLocations*> selected;
    return *selected.Get(ChooseLayout);
}

}  // namespace Core
}  // namespace Tavrin

/*
 * Forwards to GetLocations() and hands on the reference it returns, uncopied.
 */
#include "other_module.h"

namespace zeltest {

const Tavrin::Core::AppLocations& LocationsFromOtherModule() {
    return Tavrin::Core::AppLocations::GetLocations();
}

}  // namespace zeltest

// A shared library of its own that asks for the layout, for the first time after the main
// program has asked and changed the disk: it must get the object the main program got.
#ifndef ZEL_TEST_HELPERS_OTHER_MODULE_H
#define ZEL_TEST_HELPERS_OTHER_MODULE_H

#include "Zel/AppLocations/AppLocations.h"

namespace zeltest {

__attribute__((visibility("default"))) const Tavrin::Core::AppLocations& LocationsFromOtherModule();

}  // namespace zeltest

#endif  // ZEL_TEST_HELPERS_OTHER_MODULE_H

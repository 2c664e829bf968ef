// A shared library of its own that asks for the layout: it keeps its own copy of the inline
// GetLocations() and its static.
#ifndef ZEL_TEST_HELPERS_OTHER_MODULE_H
#define ZEL_TEST_HELPERS_OTHER_MODULE_H

#include "Zel/AppLocations/AppLocations.h"

namespace zeltest {

__attribute__((visibility("default"))) const Tavrin::Core::AppLocations& LocationsFromOtherModule();

}  // namespace zeltest

#endif  // ZEL_TEST_HELPERS_OTHER_MODULE_H

#include <string>
#include <typeinfo>

#include "FirstCall.h"
#include "Zel/AppLocations/mac/AppLocationsMac.h"

namespace zelbench {

using Tavrin::Core::AppLocations;
using Tavrin::Core::AppLocationsMac;

int SelectLayout() {
    const AppLocations& selected = AppLocations::GetLocations();
    return typeid(selected) == typeid(AppLocationsMac) ? 0 : 1;
}

// The copy out of the path type is one allocation more than the answer itself takes.
std::string ResourcesFolder() { return AppLocations::GetLocations().GetPathToResources().string(); }

}  // namespace zelbench

#include <string>
#include <typeinfo>

#include "FirstCall.h"
#include "Zel/AppLocations/mac/AppLocationsMac.h"

namespace zelbench {

using Tavrin::ioPath;
using Tavrin::Core::AppLocations;
using Tavrin::Core::AppLocationsMac;

int SelectLayout() {
    const AppLocations& selected = AppLocations::GetLocations();
    return typeid(selected) == typeid(AppLocationsMac) ? 0 : 1;
}

// The answer is a path; the copy of its text out of it comes after the clock has stopped.
std::string ResourcesFolder(Measure* measure, bool /*checked: always*/) {
    if (measure != nullptr) measure->Start();
    const ioPath answer = AppLocations::GetLocations().GetPathToResources();
    if (measure != nullptr) measure->Stop();
    return answer.string();
}

std::string ExecutableFolder(Measure* measure, bool /*checked: always*/) {
    measure->Start();
    const ioPath answer = AppLocationsMac::GetCurrentExecutableDirectory();
    measure->Stop();
    return answer.string();
}

}  // namespace zelbench

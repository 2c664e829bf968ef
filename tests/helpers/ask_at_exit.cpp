// Asks for its locations from a static object's destructor, after everything the library made
// on the first call would have been destroyed if it were destroyed at exit.
#include <iostream>
#include <string>

#include "Zel/AppLocations/mac/AppLocationsMac.h"

namespace {

std::string Answers() {
    const Tavrin::Core::AppLocations& locations = Tavrin::Core::AppLocations::GetLocations();
    return Tavrin::Core::AppLocationsMac::GetCurrentExecutableDirectory().string() + " " +
           locations.GetPathToResources().string();
}

struct AsksAtExit {
    ~AsksAtExit() { std::cout << "at exit: " << Answers() << std::endl; }
} asksAtExit;

}  // namespace

int main() {
    std::cout << "in main: " << Answers() << std::endl;
    return 0;
}

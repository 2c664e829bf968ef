// A program outside this project that asks where its own files lie.
#include <Zel/AppLocations/AppLocations.h>
#include <Zel/AppLocations/mac/AppLocationsMac.h>

#include <iostream>

int main() {
    const Tavrin::Core::AppLocations& here = Tavrin::Core::AppLocations::GetLocations();
    std::cout << "executable_directory: "
              << Tavrin::Core::AppLocationsMac::GetCurrentExecutableDirectory() << '\n'
              << "resources: " << here.GetPathToResources() << '\n'
              << "font_config_file: " << here.GetPathToFontConfigFile() << '\n';
    return 0;
}

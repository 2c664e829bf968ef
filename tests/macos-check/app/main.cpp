// Asks libZelAppLocations itself and through the application's own library.
#include <Zel/AppLocations/mac/AppLocationsMac.h>

#include <iostream>

#include "resources.h"

int main() {
    std::cout << "executable_directory: "
              << Tavrin::Core::AppLocationsMac::GetCurrentExecutableDirectory() << '\n'
              << "font_config_file: " << FontConfigFile() << '\n';
    return 0;
}

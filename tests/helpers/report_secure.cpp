// Prints whether it runs in secure-execution mode, then the executable's folder, or why there is
// none (exit status 1).
#include <sys/auxv.h>

#include <iostream>
#include <system_error>

#include "Zel/AppLocations/mac/AppLocationsMac.h"

int main() {
    std::cout << "secure: " << getauxval(AT_SECURE) << std::endl;
    try {
        std::cout << Tavrin::Core::AppLocationsMac::GetCurrentExecutableDirectory() << '\n';
    } catch (const std::system_error& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}

// Prints whether it runs in secure-execution mode and the executable's folder.
#include <sys/auxv.h>

#include <iostream>

#include "Zel/AppLocations/mac/AppLocationsMac.h"

int main() {
    std::cout << "secure: " << getauxval(AT_SECURE) << '\n'
              << Tavrin::Core::AppLocationsMac::GetCurrentExecutableDirectory() << '\n';
    return 0;
}

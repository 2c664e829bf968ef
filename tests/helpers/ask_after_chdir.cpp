// Changes its working folder to argv[1] before the first question, then prints the
// executable's folder.
#include <unistd.h>

#include <iostream>

#include "Zel/AppLocations/mac/AppLocationsMac.h"

int main(int argc, char** argv) {
    if (argc != 2 || chdir(argv[1]) != 0) return 2;
    std::cout << Tavrin::Core::AppLocationsMac::GetCurrentExecutableDirectory() << '\n';
    return 0;
}

// The executable's folder as the macOS query finds it, on Linux against a double of the macOS
// calls:
//   zel-test-mac-query [--raised] [--started PATH] [--remove PATH]
// --raised: issetugid() reports raised privileges; --started: _NSGetExecutablePath reports PATH
// in place of the path this process was started by; --remove: PATH (the link it was started
// through) is removed before the question. Prints the folder, or the error on standard error
// and exits 1.
#include <unistd.h>

#include <exception>
#include <iostream>
#include <string>

#include "Zel/AppLocations/mac/AppLocationsMac.h"
#include "support/MacPlatformDouble.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--raised") {
            zeltest::macplatform::ReportRaisedPrivileges(true);
        } else if (option == "--started" && i + 1 < argc) {
            zeltest::macplatform::ReportStartedPath(argv[++i]);
        } else if (option == "--remove" && i + 1 < argc) {
            if (unlink(argv[++i]) != 0) return 2;
        } else {
            return 2;
        }
    }
    try {
        std::cout << Tavrin::Core::AppLocationsMac::GetCurrentExecutableDirectory() << '\n';
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}

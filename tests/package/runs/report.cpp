// Prints where the library says this program's files lie, what it finds there, the libraries it
// loaded, its process ID and its arguments. "--check" exits with 1 unless its resource and its
// helper lie where the library says; "--exit N" exits with N.
#include <Zel/AppLocations/AppLocations.h>
#include <Zel/AppLocations/mac/AppLocationsMac.h>
#include <link.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "greeting.h"

namespace {

int PrintOwnLibrary(dl_phdr_info* info, size_t /*size*/, void* /*data*/) {
    if (std::strstr(info->dlpi_name, "libZel") != nullptr ||
        std::strstr(info->dlpi_name, "librunslib") != nullptr) {
        std::cout << "loaded: " << info->dlpi_name << '\n';
    }
    return 0;
}

std::string FirstLine(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return in ? line : "(none)";
}

}  // namespace

int main(int argc, char** argv) {
    const Tavrin::Core::AppLocations& here = Tavrin::Core::AppLocations::GetLocations();
    const std::string resources = here.GetPathToResources().string();
    const std::string helper = here.GetPathToExecutable("helper").string();
    const std::string data = FirstLine(resources + "/data.txt");
    const std::string inside = FirstLine(resources + "/more/inside.txt");
    const bool helperThere = access(helper.c_str(), X_OK) == 0;
    std::cout << "executable_directory: "
              << Tavrin::Core::AppLocationsMac::GetCurrentExecutableDirectory().string() << '\n'
              << "resources: " << resources << '\n'
              << "data: " << data << '\n'
              << "inside: " << inside << '\n'
              << "helper: " << helper << (helperThere ? "" : " (missing)") << '\n'
              << "greeting: " << Greeting() << '\n';
    dl_iterate_phdr(PrintOwnLibrary, nullptr);
    std::cout << "pid: " << getpid() << '\n';
    for (int i = 1; i < argc; ++i) std::cout << "arg: " << argv[i] << '\n';
    if (argc > 1 && std::strcmp(argv[1], "--check") == 0) {
        return data == "first" && inside == "inside" && helperThere ? 0 : 1;
    }
    if (argc > 2 && std::strcmp(argv[1], "--exit") == 0) return std::atoi(argv[2]);
    return 0;
}

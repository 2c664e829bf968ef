// One process's first question, for counting its system calls from outside:
//   zel-bench-first-call library|by-hand|nothing
// "library" asks GetLocations() once; "by-hand" finds the same answers (E, the two tests, the
// layout) with realpath(3) and stat(2); "nothing" asks nothing, for the cost of the process itself.
#include <limits.h>
#include <stdlib.h>
#include <sys/auxv.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "Zel/AppLocations/AppLocations.h"

namespace {

bool Exists(const std::string& path) {
    struct stat entry {};
    return stat(path.c_str(), &entry) == 0;
}

std::string Canonical(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

int ByHand() {
    std::string started = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
    const std::string e = Canonical(started.substr(0, started.rfind('/')));
    if (!Exists(Canonical(e + "/../MacOS"))) return 3;
    const std::string resources = Canonical(e + "/../Resources");
    const bool fixuped = Exists(resources) && !Exists(resources + "/nofixup");
    return fixuped ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 64;
    if (std::strcmp(argv[1], "library") == 0) {
        return &Tavrin::Core::AppLocations::GetLocations() != nullptr ? 0 : 1;
    }
    if (std::strcmp(argv[1], "by-hand") == 0) return ByHand();
    return std::strcmp(argv[1], "nothing") == 0 ? 0 : 64;
}

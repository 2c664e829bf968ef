#include <limits.h>
#include <stdlib.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "FirstCall.h"

namespace zelbench {

namespace {

bool Exists(const std::string& path) {
    struct stat entry {};
    return stat(path.c_str(), &entry) == 0;
}

std::string Canonical(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

}  // namespace

// E, the two tests and the layout, the straightforward way.
int SelectLayout() {
    const std::string started =
        reinterpret_cast<const char*>(getauxval(AT_EXECFN));  // NOLINT(performance-no-int-to-ptr)
    const std::string e = Canonical(started.substr(0, started.rfind('/')));
    if (!Exists(Canonical(e + "/../MacOS"))) return 3;
    const std::string resources = Canonical(e + "/../Resources");
    const bool fixuped = Exists(resources) && !Exists(resources + "/nofixup");
    return fixuped ? 0 : 2;
}

std::string ResourcesFolder() {
    char executable[PATH_MAX];
    const ssize_t size = readlink("/proc/self/exe", executable, sizeof executable);
    if (size <= 0 || size == sizeof executable) return {};
    const std::string text(executable, static_cast<std::size_t>(size));
    return Canonical(text.substr(0, text.rfind('/')) + "/../Resources");
}

}  // namespace zelbench

#include "StartedLink.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#if defined(__APPLE__)
#include <mach-o/dyld.h>

#include <cstdint>
#include <vector>
#else
#include <sys/auxv.h>
#endif

namespace zelprobe {

namespace {

// The path this program was started by, as the library reads it.
std::string StartedPath() {
#if defined(__APPLE__)
    std::uint32_t size = 0;
    _NSGetExecutablePath(nullptr, &size);
    std::vector<char> path(size + 1, '\0');
    if (_NSGetExecutablePath(path.data(), &size) != 0) return "";
    return path.data();
#else
    const char* path =
        reinterpret_cast<const char*>(getauxval(AT_EXECFN));  // NOLINT(performance-no-int-to-ptr)
    return path != nullptr ? path : "";
#endif
}

std::optional<std::string> RealPath(const std::string& path) {
    char real[PATH_MAX];
    if (realpath(path.c_str(), real) == nullptr) return std::nullopt;
    return std::string(real);
}

// Everything before the last slash: "." for none, "/" for the root's.
std::string Folder(const std::string& path) {
    const char* slash = std::strrchr(path.c_str(), '/');
    if (slash == nullptr) return ".";
    return slash == path.c_str() ? "/" : path.substr(0, slash - path.c_str());
}

}  // namespace

std::optional<StartedLink> StartedThroughLink(const std::string& executableDirectory) {
    // Where the last component is no link, the program lies in the folder that it names.
    const std::string started = StartedPath();
    if (started.empty()) return std::nullopt;
    const std::optional<std::string> linkFolder = RealPath(Folder(started));
    const std::optional<std::string> program = RealPath(started);
    if (!linkFolder || !program || *linkFolder != executableDirectory) return std::nullopt;
    const std::string programDirectory = Folder(*program);
    if (programDirectory == executableDirectory) return std::nullopt;
    const char* slash = std::strrchr(started.c_str(), '/');
    const std::string name = slash != nullptr ? slash + 1 : started;
    return StartedLink{(*linkFolder == "/" ? "" : *linkFolder) + "/" + name, programDirectory};
}

}  // namespace zelprobe

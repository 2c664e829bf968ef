#include "StartedLink.h"

#include <cstdlib>
#include <memory>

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
    const char* path = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
    return path != nullptr ? path : "";
#endif
}

std::optional<std::string> RealPath(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr),
                                                           &std::free);
    if (!real) return std::nullopt;
    return std::string(real.get());
}

std::string Folder(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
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
    const std::string name = started.substr(started.rfind('/') + 1);
    return StartedLink{(*linkFolder == "/" ? "" : *linkFolder) + "/" + name, programDirectory};
}

}  // namespace zelprobe

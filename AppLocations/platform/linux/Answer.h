// What each way of finding the running program gives: a path, or a failure that says why.
#ifndef ZEL_APPLOCATIONS_PLATFORM_LINUX_ANSWER_H
#define ZEL_APPLOCATIONS_PLATFORM_LINUX_ANSWER_H

#include <cerrno>
#include <string>
#include <system_error>

namespace Tavrin {
namespace Core {
namespace platform {

constexpr const char* kKernelRecord = "/proc/self/exe";

struct ExecutablePath {
    std::string path;
    bool canonical;
};

[[noreturn]] inline void Fail(int code, const std::string& why) {
    throw std::system_error(code, std::generic_category(), "the executable's path: " + why);
}

inline std::string Quoted(const std::string& text) { return '"' + text + '"'; }

// Whether a look at a path failed because the path leads to nothing there: no such entry, a
// component that is no folder, a loop of links, a name too long. Any other failure (denied, out
// of descriptors or memory) says nothing about the path, and the question fails with it.
inline bool NamesNoFolder(int error) {
    return error == ENOENT || error == ENOTDIR || error == ELOOP || error == ENAMETOOLONG;
}

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin

#endif  // ZEL_APPLOCATIONS_PLATFORM_LINUX_ANSWER_H

// A command that starts an application's program by its path in the application's layout, so that
// it may lie anywhere (on PATH, or reached through a link in another folder) while the program
// still finds its files beside itself. The program is found from this launcher's own location,
// every link resolved, and never from the environment or the arguments; it replaces this process
// (exec), so that its arguments, environment, exit status and signals are the program's own.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#if defined(__APPLE__)
#include <mach-o/dyld.h>

#include <cstdint>
#elif !defined(__linux__)
#error "no way known here to find the launcher's own path"
#endif

// kProgram: the program's path relative to this launcher's folder.
#include "zel_launcher_program.h"

namespace {

// This launcher's own path with every link resolved, or "" when it cannot be found.
std::string OwnRealPath() {
#if defined(__linux__)
    // The kernel's record, resolved already. (Without /proc the loader could not expand the
    // program's $ORIGIN either.)
    std::string record(PATH_MAX, '\0');
    const ssize_t length = readlink("/proc/self/exe", &record[0], record.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= record.size()) return "";
    record.resize(static_cast<std::size_t>(length));
    return record;
#else
    std::uint32_t size = 0;
    _NSGetExecutablePath(nullptr, &size);
    std::vector<char> buffer(size + 1, '\0');
    if (_NSGetExecutablePath(buffer.data(), &size) != 0) return "";
    char* real = realpath(buffer.data(), nullptr);
    if (real == nullptr) return "";
    std::string path = real;
    std::free(real);
    return path;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    const char* self = argc > 0 ? argv[0] : "launcher";
    std::string folder = OwnRealPath();
    if (folder.empty() || folder[0] != '/') {
        std::fprintf(stderr, "%s: cannot find where this launcher lies\n", self);
        return 127;
    }
    folder.erase(folder.rfind('/'));
    // The folder has no link left in it, so each leading ".." takes one component off it.
    std::string relative = kProgram;
    while (relative.compare(0, 3, "../") == 0) {
        relative.erase(0, 3);
        const std::string::size_type slash = folder.rfind('/');
        folder.erase(slash == std::string::npos ? 0 : slash);
    }
    const std::string program = folder + "/" + relative;

    std::vector<char*> arguments{const_cast<char*>(program.c_str())};
    for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    execv(program.c_str(), arguments.data());
    const int error = errno;
    std::fprintf(stderr, "%s: cannot start %s: %s\n", self, program.c_str(), std::strerror(error));
    return error == ENOENT ? 127 : 126;
}

// A command that starts an application's program by its path in the application's layout, so that
// it may lie anywhere (on PATH, or reached through a link in another folder) while the program
// still finds its files beside itself. The program is found from this launcher's own location,
// every link resolved, and never from the environment or the arguments; it replaces this process
// (exec), so that its arguments, environment, exit status and signals are the program's own.
// Only the C library's calls: the launcher loads nothing more than it needs.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#if defined(__linux__)
#include <sys/auxv.h>
#elif defined(__APPLE__)
#include <mach-o/dyld.h>

#include <cstdint>
#include <cstdlib>
#else
#error "no way known here to find the launcher's own path"
#endif

// kProgram: the program's path relative to this launcher's folder.
#include "zel_launcher_program.h"

namespace {

// "<self>: <what><path>[: <the error's message>]" on standard error.
void Complain(const char* self, const char* what, const char* path, int error) {
    const char* parts[] = {
        self, ": ", what, path, error != 0 ? ": " : "", error != 0 ? std::strerror(error) : "",
        "\n"};
    for (const char* part : parts) {
        if (write(STDERR_FILENO, part, std::strlen(part)) < 0) return;
    }
}

// This launcher's own path with every link resolved, into `path` of PATH_MAX bytes; false when
// it cannot be found.
bool OwnRealPath(char* path) {
#if defined(__linux__)
    // The kernel's record, resolved already. (Without /proc the loader could not expand the
    // program's $ORIGIN either.)
    const ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
    if (length <= 0 || length >= PATH_MAX) return false;
    path[length] = '\0';
    return true;
#else
    char started[PATH_MAX];
    std::uint32_t size = sizeof started;
    return _NSGetExecutablePath(started, &size) == 0 && realpath(started, path) != nullptr;
#endif
}

// True when started with raised privileges (set-user-ID, set-group-ID, file capabilities): then
// whoever starts it may have chosen where it lies, by a hard link in a folder of their own, and so
// which program would run with those privileges.
bool Privileged() {
#if defined(__linux__)
    return getauxval(AT_SECURE) != 0;
#else
    return issetugid() != 0;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    const char* self = argc > 0 ? argv[0] : "launcher";
    if (Privileged()) {
        Complain(self,
                 "refuses to start a program with raised privileges (set-user-ID, "
                 "set-group-ID or capabilities): give them to the program itself",
                 "", 0);
        return 126;
    }
    char program[PATH_MAX];
    if (!OwnRealPath(program) || program[0] != '/') {
        Complain(self, "cannot find where this launcher lies", "", 0);
        return 127;
    }
    struct stat own {};
    const bool ownKnown = stat(program, &own) == 0;
    // The folder holds no link, so each leading ".." takes one component off it.
    char* end = std::strrchr(program, '/');
    const char* relative = kProgram;
    while (relative[0] == '.' && relative[1] == '.' && relative[2] == '/') {
        relative += 3;
        *end = '\0';
        char* slash = std::strrchr(program, '/');
        end = slash != nullptr ? slash : program;
    }
    const std::size_t length = std::strlen(relative);
    if (static_cast<std::size_t>(end - program) + 1 + length >= sizeof program) {
        Complain(self, "the program's path is too long: ", relative, ENAMETOOLONG);
        return 126;
    }
    end[0] = '/';
    std::memcpy(end + 1, relative, length + 1);
    // The program replaced by a link to this launcher would have it start itself for ever.
    struct stat target {};
    if (ownKnown && stat(program, &target) == 0 && target.st_dev == own.st_dev &&
        target.st_ino == own.st_ino) {
        Complain(self, "the program is this launcher itself: ", program, ELOOP);
        return 126;
    }

    char* alone[] = {program, nullptr};
    if (argc > 0) argv[0] = program;
    execv(program, argc > 0 ? argv : alone);
    const int error = errno;
    Complain(self, "cannot start ", program, error);
    return error == ENOENT ? 127 : 126;
}

// Starts a program in one of the ways that leave a descriptor's name as its started path:
//   zel-test-launch MODE PROGRAM [ARGS...]
// fexecve          fexecve() of a descriptor that stays open in the program
// execveat-empty   execveat(fd, "", AT_EMPTY_PATH) of a close-on-exec descriptor
// execveat-dir     execveat() of "F/NAME" relative to a descriptor of PROGRAM's grandparent,
//                  which stays open in the program
// execveat-dir-cloexec   the same with a close-on-exec descriptor
// proc-fd          execv() of /proc/self/fd/N, N open on PROGRAM
// memfd            fexecve() of a memory file holding a copy of PROGRAM
// tmpfile          fexecve() of a file made with O_TMPFILE in PROGRAM's folder, never linked
//                  into it, holding a copy of PROGRAM
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern char** environ;

namespace {

// A copy of `program` in `fd`; false when it could not be written.
bool CopyInto(int fd, const std::filesystem::path& program) {
    std::ifstream in(program, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return in && fd >= 0 &&
           write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 64;
    const std::string mode = argv[1];
    const std::filesystem::path program = argv[2];
    char** args = argv + 2;
    if (mode == "fexecve" || mode == "proc-fd" || mode == "execveat-empty") {
        const int fd =
            open(program.c_str(), mode == "execveat-empty" ? O_RDONLY | O_CLOEXEC : O_RDONLY);
        if (fd < 0) {
            std::perror(argv[2]);
            return 66;
        }
        if (mode == "fexecve") {
            fexecve(fd, args, environ);
        } else if (mode == "proc-fd") {
            execv(("/proc/self/fd/" + std::to_string(fd)).c_str(), args);
        } else {
            execveat(fd, "", args, environ, AT_EMPTY_PATH);
        }
    } else if (mode == "memfd") {
        const int fd = memfd_create("app", MFD_CLOEXEC);
        if (!CopyInto(fd, program)) {
            std::perror(argv[2]);
            return 66;
        }
        fexecve(fd, args, environ);
    } else if (mode == "tmpfile") {
        // A file open for writing cannot be run: it is opened again for reading alone.
        const int written = open(program.parent_path().c_str(), O_TMPFILE | O_RDWR, 0700);
        if (!CopyInto(written, program)) {
            std::perror(argv[2]);
            return 66;
        }
        const int fd =
            open(("/proc/self/fd/" + std::to_string(written)).c_str(), O_RDONLY | O_CLOEXEC);
        close(written);
        if (fd < 0) {
            std::perror(argv[2]);
            return 66;
        }
        fexecve(fd, args, environ);

    } else if (mode == "execveat-dir" || mode == "execveat-dir-cloexec") {
        const std::filesystem::path folder = program.parent_path();
        const int flags = O_RDONLY | O_DIRECTORY | (mode == "execveat-dir" ? 0 : O_CLOEXEC);
        const int fd = open(folder.parent_path().c_str(), flags);
        if (fd < 0) {
            std::perror(argv[2]);
            return 66;
        }
        execveat(fd, (folder.filename() / program.filename()).c_str(), args, environ, 0);
    } else {
        return 64;
    }
    std::perror(mode.c_str());
    return 127;
}

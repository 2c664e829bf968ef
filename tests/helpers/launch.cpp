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
// seccomp-no-stat  execv() of PROGRAM with stat(2) and lstat(2) of a path denied (EPERM) by a
//                  seccomp filter; fstat(2) of a descriptor, which the loader needs, still works
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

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

// Denies, from now on and in every program this one starts, each stat-like system call given a
// path (EPERM): newfstatat or fstatat64, and statx, unless given AT_EMPTY_PATH (fstat(2) of a
// descriptor), and stat and lstat where the machine has them.
bool DenyStat() {
#ifdef __NR_newfstatat
    constexpr unsigned kFstatat = __NR_newfstatat;
#else
    constexpr unsigned kFstatat = __NR_fstatat64;
#endif
    // The low half of argument `n`.
    const auto argument = [](unsigned n) {
        const unsigned low = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 4 : 0;
        return static_cast<unsigned>(offsetof(seccomp_data, args) + n * sizeof(std::uint64_t) +
                                     low);
    };
    constexpr unsigned kAllow = SECCOMP_RET_ALLOW;
    constexpr unsigned kDeny = SECCOMP_RET_ERRNO | EPERM;
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_statx, 0, 4),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argument(2)),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, AT_EMPTY_PATH, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, kAllow),
        BPF_STMT(BPF_RET | BPF_K, kDeny),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kFstatat, 0, 4),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argument(3)),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, AT_EMPTY_PATH, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, kAllow),
        BPF_STMT(BPF_RET | BPF_K, kDeny),
#ifdef __NR_stat
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_stat, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, kDeny),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_lstat, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, kDeny),
#endif
        BPF_STMT(BPF_RET | BPF_K, kAllow),
    };
    const sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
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
    } else if (mode == "seccomp-no-stat") {
        if (!DenyStat()) {
            std::perror("seccomp");
            return 66;
        }
        execv(program.c_str(), args);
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

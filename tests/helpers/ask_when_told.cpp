// Prints the executable's folder, or why there is none (exit status 1):
//   zel-test-ask-when-told [--no-descriptors-left | --no-stat | --no-statfs | --no-statx |
//                           --no-openat2 | --in-jail=DIR] [FIFO]
// With --no-descriptors-left, it first opens descriptors until it may open no more (and closes
// them again once the question is answered, for the sanitizers' runtimes to print what they
// find); with --no-stat, it first denies itself stat(2) of any path by a seccomp filter, with
// --no-statfs statfs(2), with --no-statx statx(2), as a sandbox's filter would (EPERM); with
// --no-openat2, openat2(2) answers ENOSYS, as on a kernel older than 5.6. With
// --in-jail=DIR, started as root, it first changes its root to DIR and becomes user and group
// 65534 there, as a daemon confines itself once it has started. Given a
// FIFO, it then waits for a writer to open it and close it again, so that whoever started it can
// change the world between the start and the first question. A FIFO may also be any other
// file, read to its end: the script whose interpreter it is.
// Answered or not, the question must leave this thread cancellable and no descriptor open that
// was not open before: otherwise it says so and exits with status 3.
#include <fcntl.h>
#include <grp.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "Zel/AppLocations/mac/AppLocationsMac.h"

namespace {

constexpr unsigned kAllow = SECCOMP_RET_ALLOW;
constexpr unsigned kDeny = SECCOMP_RET_ERRNO | EPERM;

bool Install(sock_filter* program, std::size_t size) {
    const sock_fprog filter{static_cast<unsigned short>(size), program};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// Denies from now on, as a sandbox's seccomp filter would, each stat-like system call given a path
// (EPERM): newfstatat or fstatat64, and statx, unless given AT_EMPTY_PATH (fstat(2) of a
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
    return Install(program, std::size(program));
}

// Denies from now on the one system call `number`, and `other` where it is not -1 (the 64-bit
// variant of a 32-bit machine), with `error`.
bool Deny(long number, long other, int error = EPERM) {
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(number), 1, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(other), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<unsigned>(error)),
        BPF_STMT(BPF_RET | BPF_K, kAllow),
    };
    return Install(program, std::size(program));
}

#ifdef __NR_statfs64
constexpr long kStatfs64 = __NR_statfs64;
#else
constexpr long kStatfs64 = -1;
#endif

// The descriptors open, found without opening one (there may be none left, or no /proc).
int OpenDescriptors() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return -1;
    const int end = static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 65536));
    int count = 0;
    for (int fd = 0; fd < end; ++fd) count += fcntl(fd, F_GETFD) >= 0;
    return count;
}

// What the question left behind, or empty.
std::string LeftBehind(int descriptorsBefore) {
    std::string left;
    int state = 0;
    pthread_setcancelstate(PTHREAD_CANCEL_ENABLE, &state);
    if (state != PTHREAD_CANCEL_ENABLE) left += "the question left cancellation disabled\n";
    const int opened = OpenDescriptors() - descriptorsBefore;
    if (opened != 0) {
        left += "the question left " + std::to_string(opened) + " more descriptors open\n";
    }
    return left;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 3) return 64;
    std::string option = argc >= 2 ? argv[1] : "";
    const char* fifo = argc == 3 ? argv[2] : nullptr;
    if (option.rfind("--", 0) != 0) {
        if (argc == 3) return 64;
        fifo = argc == 2 ? argv[1] : nullptr;
        option.clear();
    }
    std::vector<int> held;
    if (option == "--no-descriptors-left") {
        // A limit of its own, so that the descriptors are few whatever the limit it was given.
        const rlimit few{64, 64};
        if (setrlimit(RLIMIT_NOFILE, &few) != 0) return 66;
        held.reserve(64);
        for (int fd = 0; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) held.push_back(fd);
        if (errno != EMFILE) return 66;
    } else if (option == "--no-stat") {
        if (!DenyStat()) return 66;
    } else if (option == "--no-statfs") {
        if (!Deny(__NR_statfs, kStatfs64)) return 66;
    } else if (option == "--no-statx") {
        if (!Deny(__NR_statx, -1)) return 66;
    } else if (option == "--no-openat2") {
        if (!Deny(__NR_openat2, -1, ENOSYS)) return 66;
    } else if (option.rfind("--in-jail=", 0) == 0) {
        constexpr gid_t kNobody = 65534;
        if (chroot(option.c_str() + std::strlen("--in-jail=")) != 0 || chdir("/") != 0 ||
            setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
            return 66;
        }
    } else if (!option.empty()) {
        return 64;
    }
    if (fifo != nullptr) {
        const int wait = open(fifo, O_RDONLY | O_CLOEXEC);
        if (wait < 0) return 66;
        char byte = 0;
        while (read(wait, &byte, 1) > 0) {
        }
        close(wait);
    }
    const int descriptors = OpenDescriptors();
    std::string answer;
    std::string failure;
    std::string left;
    try {
        answer = Tavrin::Core::AppLocationsMac::GetCurrentExecutableDirectory().string();
        left = LeftBehind(descriptors);
    } catch (const std::system_error& error) {
        left = LeftBehind(descriptors);
        for (const int fd : held) close(fd);
        held.clear();
        failure = error.what();
    }
    for (const int fd : held) close(fd);
    if (!left.empty()) {
        std::cerr << left;
        return 3;
    }
    if (!failure.empty()) {
        std::cerr << failure << '\n';
        return 1;
    }
    std::cout << answer << '\n';
    return 0;
}

// What the helpers that fork need: a child that hands back what it produced, and one made by a
// raw clone(2), which runs no fork handlers.
#ifndef ZEL_TESTS_HELPERS_CHILD_PROCESS_H
#define ZEL_TESTS_HELPERS_CHILD_PROCESS_H

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace zelhelpers {

inline bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

inline std::string ReadAll(int fd) {
    std::string text;
    char chunk[512];
    ssize_t n = 0;
    while ((n = read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(n));
    return text;
}

inline pid_t RawClone() {
    return static_cast<pid_t>(syscall(SYS_clone, SIGCHLD, nullptr, nullptr, nullptr, nullptr));
}

// Runs `produce` in a child process made by `makeChild` under an alarm of `seconds`, and hands
// what it returned back in `text`. Returns the child's wait status.
template <typename Produce>
inline int InChild(pid_t (*makeChild)(), unsigned seconds, Produce produce, std::string& text) {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    const pid_t child = makeChild();
    if (child < 0) std::abort();
    if (child == 0) {
        close(fds[0]);
        alarm(seconds);
        _exit(WriteAll(fds[1], produce()) ? 0 : 1);
    }
    close(fds[1]);
    text = ReadAll(fds[0]);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

}  // namespace zelhelpers

#endif  // ZEL_TESTS_HELPERS_CHILD_PROCESS_H

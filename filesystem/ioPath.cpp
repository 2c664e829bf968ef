#include "Zel/filesystem/ioPath.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <stdlib.h>
#include <unistd.h>

#include <sys/stat.h>

#ifdef __linux__
#include <linux/magic.h>
#include <linux/openat2.h>
#include <sys/statfs.h>
#include <sys/syscall.h>

#include "internal/Cancellation.h"
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <utility>

namespace Tavrin {

namespace {

[[noreturn]] void ThrowFor(std::error_code error, const char* what, const std::string& path) {
    throw std::system_error(error, std::string(what) + ": \"" + path + "\"");
}

}  // namespace

ioPath::ioPath(const char* text) : text_(text) {}
ioPath::ioPath(const std::string& text) : text_(text) {}
ioPath::ioPath(std::string&& text) noexcept : text_(std::move(text)) {}

// The append of Boost.Filesystem's v3 path, in one allocation: a separator goes between the two
// unless the left one is empty or ends in one, or the right one starts with one.
ioPath ioPath::operator/(const ioPath& rhs) const {
    if (rhs.text_.empty()) return *this;
    const bool separator = !text_.empty() && text_.back() != '/' && rhs.text_.front() != '/';
    std::string joined;
    joined.reserve(text_.size() + separator + rhs.text_.size());
    joined += text_;
    if (separator) joined += '/';
    joined += rhs.text_;
    return ioPath(std::move(joined));
}

namespace {

// Where the root of a path ends, as Boost.Filesystem's v3 path reads a POSIX path: "//" alone,
// or "//" and a name up to the next separator, is a root name (a network name); after it, or at
// the start of any other path beginning with "/", stands the root folder.
struct Root {
    std::size_t nameSize;
    std::size_t folderAt;  // the size of the text when there is no root folder
};

Root FindRoot(const std::string& text) {
    const std::size_t size = text.size();
    if (size == 0 || text[0] != '/') return {0, size};
    if (size == 1 || text[1] != '/') return {0, 0};
    if (size == 2) return {2, 2};
    if (text[2] == '/') return {0, 0};  // three or more: the root folder, then redundant ones
    const std::size_t nameEnd = std::min(text.find('/', 2), size);
    return {nameEnd, nameEnd};
}

}  // namespace

// Boost.Filesystem's v3 parent_path: the last component goes (none is left of a root name),
// then the separators before it, but never the root folder when a component went with them.
ioPath ioPath::parent_path() const {
    const Root root = FindRoot(text_);
    const std::size_t size = text_.size();
    std::size_t nameAt = size;
    while (nameAt > root.nameSize && text_[nameAt - 1] != '/') --nameAt;
    const bool hadName = nameAt < size;
    std::size_t end = nameAt;
    while (true) {
        if (end <= root.nameSize) {
            if (!hadName) end = 0;
            break;
        }
        --end;
        if (text_[end] != '/') {
            ++end;
            break;
        }
        if (end == root.folderAt) {
            end += hadName;
            break;
        }
    }
    return ioPath(text_.substr(0, end));
}

namespace {

// The kernel takes a path up to its first NUL: a path holding one names no entry.
bool HoldsNul(const std::string& path) { return path.find('\0') != std::string::npos; }

// realpath(3) resolves the whole path in one call of the C library, where a walk of our own
// would ask the file system again for every component it has already resolved.
bool ResolveWithRealpath(const std::string& path, char (&resolved)[PATH_MAX], std::size_t& size) {
    if (realpath(path.c_str(), resolved) == nullptr) return false;
    size = std::strlen(resolved);
    return true;
}

#ifdef __linux__
enum class KernelAnswer { resolved, failed, unknown };

// What the kernel's walk of the path found. Where its name for the entry is refused, realpath(3)
// answers, but realpath(3) follows /proc's links to a process's root, working folder or
// descriptor by their text, which may lead to another file here: its answer is held against this.
struct Walked {
    // Opened without passing such a link: realpath(3) walks the same way.
    bool withinTheTree = false;
    // Otherwise the entry opened, when one was.
    bool identified = false;
    struct stat entry {};
};

// An absolute path opened from the root without passing a link of /proc's that jumps (to a
// process's root, working folder or descriptor) names an entry of this process's tree, which
// /proc/thread-self/fd names truly; -1 with errno set where the kernel would not walk it so.
int OpenWithinTheTree(const std::string& path) {
    open_how how{};
    how.flags = O_PATH | O_CLOEXEC;
    how.resolve = RESOLVE_NO_MAGICLINKS;
    return static_cast<int>(syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how));
}

// Set once /proc has been seen to be the kernel's proc file system.
std::atomic<bool> procSeen{false};

// Whether /proc is the kernel's proc file system, so that a descriptor's name read there is the
// kernel's, not a link planted in a tmpfs or a plain folder: asked until it is, then known for the
// process, so that a canonical path costs no call more. A proc mounted over since (which takes a
// privileged mount in this process's own namespace) is not seen.
bool ProcIsTheKernels() {
    if (procSeen.load(std::memory_order_relaxed)) return true;
    struct statfs system {};
    const bool proc = statfs("/proc", &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
    if (proc) procSeen.store(true, std::memory_order_relaxed);
    return proc;
}

// The kernel resolves a whole path in one open and names what it found under
// /proc/thread-self/fd: three system calls, where realpath(3) makes one for every component.
// Not /proc/self/fd: that is the thread-group leader's table, which a thread that unshared its
// own (unshare(CLONE_FILES)) does not see, and the number may name another file there. A path
// not opened within the tree (a relative one starts from the working folder, which may lie in a
// mount detached since, or outside the root) may be named by text that leads elsewhere here: its
// name counts only where it leads back to the entry opened (device and inode), two calls more.
KernelAnswer ResolveWithKernel(const std::string& path, char (&resolved)[PATH_MAX],
                               std::size_t& size, Walked& walked) {
    int fd = -1;
    bool& withinTheTree = walked.withinTheTree;
    bool walkRefused = true;
    if (path.compare(0, 1, "/") == 0) {
        fd = OpenWithinTheTree(path);
        withinTheTree = fd >= 0;
        // A jump through /proc (or a loop: the plain way finds it too), a kernel or a filter
        // without openat2; any other failure is the path's, as open(2) would find it.
        walkRefused = !withinTheTree && (errno == ELOOP || errno == ENOSYS || errno == EPERM ||
                                         errno == EINVAL || errno == E2BIG || errno == EAGAIN);
    }
    if (walkRefused) fd = open(path.c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0) {
        // Out of descriptors or memory says nothing about the path.
        const bool aboutThePath = errno != EMFILE && errno != ENFILE && errno != ENOMEM;
        return aboutThePath ? KernelAnswer::failed : KernelAnswer::unknown;
    }
    char link[32];
    std::snprintf(link, sizeof link, "/proc/thread-self/fd/%d", fd);
    const ssize_t n = ProcIsTheKernels() ? readlink(link, resolved, sizeof resolved) : -1;
    walked.identified = !withinTheTree && fstat(fd, &walked.entry) == 0;
    close(fd);
    // No /proc (or a kernel older than /proc/thread-self), a name too long to say, an entry removed
    // meanwhile (" (deleted)"): realpath(3) knows what to answer.
    static constexpr char kDeleted[] = " (deleted)";
    constexpr ssize_t kDeletedSize = sizeof kDeleted - 1;
    if (!(withinTheTree || walked.identified) || n <= 0 ||
        n >= static_cast<ssize_t>(sizeof resolved) || resolved[0] != '/' ||
        (n >= kDeletedSize &&
         std::memcmp(resolved + n - kDeletedSize, kDeleted, kDeletedSize) == 0)) {
        return KernelAnswer::unknown;
    }
    resolved[n] = '\0';
    if (!withinTheTree) {
        struct stat named {};
        if (lstat(resolved, &named) != 0 || named.st_dev != walked.entry.st_dev ||
            named.st_ino != walked.entry.st_ino) {
            return KernelAnswer::unknown;
        }
    }
    size = static_cast<std::size_t>(n);
    return KernelAnswer::resolved;
}

// Whether `resolved`, realpath(3)'s answer for `path`, names the entry that the kernel's walk of
// `path` finds (the one opened, or where no descriptor could be had, the one stat(2) finds).
bool NamesTheWalkedEntry(const std::string& path, const char* resolved, const Walked& walked) {
    struct stat entry = walked.entry;
    if (!walked.identified && stat(path.c_str(), &entry) != 0) return false;
    struct stat named {};
    return lstat(resolved, &named) == 0 && named.st_dev == entry.st_dev &&
           named.st_ino == entry.st_ino;
}
#endif

// False, with errno set, when the path cannot be resolved.
bool Resolve(const std::string& path, char (&resolved)[PATH_MAX], std::size_t& size) {
#ifdef __linux__
    // The kernel's walk is one cancellation point, acted on once it has closed its descriptor:
    // acted on at its close(2), a cancellation would leave the descriptor open.
    Walked walked;
    int cancelState = 0;
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancelState);
    const KernelAnswer answer = ResolveWithKernel(path, resolved, size, walked);
    pthread_setcancelstate(cancelState, nullptr);
    internal::ActOnCancellation();
    switch (answer) {
        case KernelAnswer::resolved:
            return true;
        case KernelAnswer::failed:
            return false;
        case KernelAnswer::unknown:
            break;
    }
    if (!ResolveWithRealpath(path, resolved, size)) return false;
    // The entry has no name in this tree: one of another mount namespace's, of a mount detached
    // since, or outside the root.
    if (!walked.withinTheTree && !NamesTheWalkedEntry(path, resolved, walked)) {
        errno = ENOENT;
        return false;
    }
    return true;
#else
    return ResolveWithRealpath(path, resolved, size);
#endif
}

}  // namespace

ioPath ioPath::canonical_path(std::error_code& error) const {
    if (HoldsNul(text_)) {
        error = std::make_error_code(std::errc::invalid_argument);
        return {};
    }
    char resolved[PATH_MAX];
    std::size_t size = 0;
    if (!Resolve(text_, resolved, size)) {
        error.assign(errno, std::generic_category());
        return {};
    }
    error.clear();
    return ioPath(std::string(resolved, size));
}

ioPath ioPath::canonical_path() const {
    std::error_code error;
    ioPath resolved = canonical_path(error);
    if (error) ThrowFor(error, "canonical_path", text_);
    return resolved;
}

// "/" is the only separator on POSIX, and already the preferred one.
ioPath& ioPath::make_preferred() { return *this; }

// The rule of Python's os.path.exists: whatever keeps stat(2) from reaching an entry means
// there is none. EOVERFLOW comes only once the entry has been found.
bool ioPath::exists(const ioPath& path, std::error_code& why) noexcept {
    if (HoldsNul(path.text_)) {
        why = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    struct stat status {};
    if (stat(path.c_str(), &status) == 0 || errno == EOVERFLOW) {
        why.clear();
        return true;
    }
    why.assign(errno, std::generic_category());
    return false;
}

bool ioPath::exists(const ioPath& path) {
    std::error_code why;
    if (exists(path, why)) return true;
    if (why == std::errc::not_enough_memory) ThrowFor(why, "exists", path.text_);
    return false;
}

std::ostream& operator<<(std::ostream& out, const ioPath& path) { return out << path.string(); }

}  // namespace Tavrin

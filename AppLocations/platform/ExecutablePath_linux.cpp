// Linux has no _NSGetExecutablePath. The kernel keeps the path that execve() was given
// (AT_EXECFN), which is what macOS reports: a start through a symbolic link names the link. The
// kernel's record of the running file, /proc/self/exe, has already resolved every link, so it
// answers whenever the started path's own last component is not a link to the running file:
// then both have the same canonical folder, or the started path names something else.
//
// Either answer is taken only while it names the running file here: a descriptor's name, a
// memory file's, or a record whose text now leads to another file (a mount detached since, the
// tree of another mount namespace) is no folder of the application, and the question fails.
#include <fcntl.h>
#include <link.h>
#include <linux/magic.h>
#include <pthread.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "ExecutablePath.h"
#include "Zel/filesystem/ioPath.h"

namespace Tavrin {
namespace Core {
namespace platform {

namespace {

constexpr const char* kKernelRecord = "/proc/self/exe";
constexpr std::string_view kDeleted = " (deleted)";

struct ExecutablePath {
    std::string path;
    bool canonical;
};

[[noreturn]] void Fail(int code, const std::string& why) {
    throw std::system_error(code, std::generic_category(), "the executable's path: " + why);
}

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

const char* StartedPath() {
    // getauxval() hands every entry out as an integer; this one is the address of a string.
    const char* started =
        reinterpret_cast<const char*>(getauxval(AT_EXECFN));  // NOLINT(performance-no-int-to-ptr)
    return started != nullptr ? started : "";
}

// Whether this library came in with the program: the loader maps the program's needed libraries,
// and theirs, before main, in that order, each after one that needs it. A later dlopen() of this
// library, or of a plugin that needs it, is no part of that closure. A name the loader matched
// otherwise (a preloaded library, a needed name with a folder) counts as a later load.
bool LoadedWithTheProgram() {
    struct Search {
        std::uintptr_t self;
        std::vector<std::string_view> needed;
        bool first = true;
        bool found = false;
    } search{reinterpret_cast<std::uintptr_t>(&LoadedWithTheProgram), {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            Search& s = *static_cast<Search*>(data);
            const ElfW(Dyn)* dynamic = nullptr;
            bool self = false;
            for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& header = info->dlpi_phdr[i];
                const std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
                if (header.p_type == PT_DYNAMIC) {
                    dynamic = reinterpret_cast<const ElfW(Dyn)*>(start);  // NOLINT
                } else if (header.p_type == PT_LOAD && s.self >= start &&
                           s.self < start + header.p_memsz) {
                    self = true;
                }
            }
            const char* strings = nullptr;
            const char* soname = nullptr;
            for (const ElfW(Dyn)* entry = dynamic; entry != nullptr && entry->d_tag != DT_NULL;
                 ++entry) {
                if (entry->d_tag != DT_STRTAB) continue;
                // The loader relocates the table's address in place, except where the dynamic
                // section is read-only (the vDSO's).
                std::uintptr_t at = entry->d_un.d_ptr;
                if (at < info->dlpi_addr) at += info->dlpi_addr;
                strings = reinterpret_cast<const char*>(at);  // NOLINT(performance-no-int-to-ptr)
            }
            for (const ElfW(Dyn)* entry = dynamic; strings != nullptr && entry->d_tag != DT_NULL;
                 ++entry) {
                if (entry->d_tag == DT_SONAME) soname = strings + entry->d_un.d_val;
            }
            const std::string_view path = info->dlpi_name;
            const std::string_view name =
                soname != nullptr ? soname : path.substr(path.rfind('/') + 1);
            const bool initial =
                s.first || std::find(s.needed.begin(), s.needed.end(), name) != s.needed.end() ||
                std::find(s.needed.begin(), s.needed.end(), path) != s.needed.end();
            s.first = false;
            if (self) {
                s.found = initial;
                return 1;
            }
            for (const ElfW(Dyn)* entry = dynamic;
                 initial && strings != nullptr && entry->d_tag != DT_NULL; ++entry) {
                if (entry->d_tag == DT_NEEDED) s.needed.emplace_back(strings + entry->d_un.d_val);
            }
            return 0;
        },
        &search);
    return search.found;
}

// The working folder that the process started in, recorded as the library is loaded with the
// program, and only where the started path is relative: a later change of working folder, by
// another thread while the first question is asked or by the program before it, then leaves the
// started path naming what it named at the start. getcwd(2) asks the kernel, which needs no
// search permission on the folders above. Empty where it is not known: it could not be named
// (`startedInError` says why), or the library was loaded later with dlopen(), after the program
// may have changed its working folder; a relative start is then taken from the kernel's record.
char startedIn[PATH_MAX];
int startedInError = ENOENT;

__attribute__((constructor)) void RecordStartingFolder() {
    if (getauxval(AT_SECURE) != 0 || *StartedPath() == '/' || !LoadedWithTheProgram()) return;
    if (getcwd(startedIn, sizeof startedIn) == nullptr) {
        startedInError = errno;
        startedIn[0] = '\0';
    } else if (startedIn[0] != '/') {
        startedIn[0] = '\0';  // "(unreachable)/...": outside this process's root
    }
}

// `path` made absolute against the folder the process started in; false with errno set where
// that is not known.
bool AgainstStartingFolder(const char* path, std::string& absolute) {
    if (startedIn[0] == '\0') {
        errno = startedInError;
        return false;
    }
    absolute = startedIn;
    if (absolute.back() != '/') absolute += '/';
    absolute += path;
    return true;
}

bool Absolute(const char* path, std::string& absolute) {
    if (*path != '/') return AgainstStartingFolder(path, absolute);
    absolute = path;
    return true;
}

// The path with its redundant separators and "." components gone, which changes nothing the
// kernel finds; with `dotDot`, each ".." also takes the component before it away, which is where
// the kernel goes only while that component is no link.
std::string Lexical(std::string_view path, bool dotDot) {
    std::string text;
    text.reserve(path.size());
    std::size_t at = 0;
    while (at < path.size()) {
        if (path[at] == '/') {
            ++at;
            continue;
        }
        std::size_t end = path.find('/', at);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view component = path.substr(at, end - at);
        if (dotDot && component == ".." && path[0] == '/') {
            text.erase(text.empty() ? 0 : text.rfind('/'));
        } else if (component != ".") {
            if (!text.empty() || path[0] == '/') text += '/';
            text += component;
        }
        at = end;
    }
    if (text.empty() && !path.empty() && path[0] == '/') text = "/";
    return text;
}

// The target of a link of the kernel's, `link` (in the folder `at`), as its bytes; false with
// errno set when there is none to read (ENOENT: no /proc).
bool ReadLink(const char* link, std::string& path, int at = AT_FDCWD) {
    path.assign(256, '\0');
    for (;;) {
        const ssize_t n = readlinkat(at, link, path.data(), path.size());
        if (n < 0) return false;
        if (static_cast<std::size_t>(n) < path.size()) {
            path.resize(static_cast<std::size_t>(n));
            return true;
        }
        path.resize(path.size() * 2);
    }
}

// A name the kernel gives a descriptor or a process (/dev/fd/3, /dev/fd/3/MacOS/X, /dev/stdin,
// /proc/self/fd/3, /proc/self/exe): what fexecve() and execveat() leave as the started path. It
// is no folder of the application and names something else once the number is reused.
// Read with and without its ".." taken lexically, so that "/dev/../dev/fd/3" is no way around.
bool IsKernelName(const std::string& path) {
    const auto is = [](const std::string& text) {
        if (text.compare(0, 1, "/") != 0) return false;
        const auto under = [&text](std::string_view folder) {
            return text.compare(0, folder.size(), folder) == 0 &&
                   (text.size() == folder.size() || text[folder.size()] == '/');
        };
        return under("/proc") || under("/dev/fd") || text == "/dev/stdin" ||
               text == "/dev/stdout" || text == "/dev/stderr";
    };
    return is(Lexical(path, false)) || is(Lexical(path, true));
}

// Whether `folder`, whose entry lies on the device `device`, is a folder of /proc, wherever it is
// mounted (a second mount as /host/proc): its names are the kernel's whatever their text. A file
// system on a block device is none, and needs no asking.
bool OnProc(const std::string& folder, dev_t device) {
    struct statfs system {};
    return major(device) == 0 && statfs(folder.c_str(), &system) == 0 &&
           system.f_type == PROC_SUPER_MAGIC;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether `target`, read from a link in `folder`, leads to a kernel's name. A bare name lies in
// the link's own folder, whose file system the caller asks about.
bool TargetIsKernelName(const std::string& folder, std::string target) {
    const bool beside = target.find('/') == std::string::npos;
    if (target.compare(0, 1, "/") != 0) target = (folder == "/" ? "" : folder) + '/' + target;
    return IsKernelName(target) || (!beside && OnProc(FolderOf(target), makedev(0, 0)));
}

// Whether `path` is a kernel's name, or a link whose first step leads to one (/dev/stdin names
// /proc/self/fd/0): either way the name says which descriptor, not where the program lies.
bool LeadsToKernelName(const std::string& path, const struct stat& entry) {
    if (IsKernelName(path)) return true;
    if (!S_ISLNK(entry.st_mode)) return false;
    const std::string folder = FolderOf(path);
    if (OnProc(folder, entry.st_dev)) return true;
    std::string target;
    return ReadLink(path.c_str(), target) && TargetIsKernelName(folder, std::move(target));
}

struct Identity {
    dev_t device;
    ino_t inode;

    bool operator==(const Identity& other) const {
        return device == other.device && inode == other.inode;
    }
};

Identity Of(const struct stat& status) { return {status.st_dev, status.st_ino}; }

bool StatIdentity(const char* path, Identity& identity) {
    struct stat status {};
    if (stat(path, &status) != 0) return false;
    identity = Of(status);
    return true;
}

// A line read by getline(3), freed with it.
struct Line {
    char* text = nullptr;
    std::size_t capacity = 0;
    Line() = default;
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;
    ~Line() { std::free(text); }
};

// The file mapped at `address`, its link in /proc/self/map_files and its identity as the kernel's
// list of mappings gives them; false when the list cannot be read. The list writes a newline in a
// name as "\\012", so MappedFile reads the name from the mapping's own link, which holds its
// bytes. Read with stdio: an ifstream would bring the library fifteen symbols more for the loader
// to bind at every load.
bool ReadMappedLink(std::uintptr_t address, char (&link)[64], Identity& identity) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> maps(std::fopen("/proc/self/maps", "re"),
                                                               &std::fclose);
    if (maps == nullptr) return false;
    Line line;
    while (getline(&line.text, &line.capacity, maps.get()) > 0) {
        // "start-end perms offset major:minor inode   /path"
        unsigned long long start = 0;
        unsigned long long end = 0;
        unsigned int major = 0;
        unsigned int minor = 0;
        unsigned long long inode = 0;
        if (std::sscanf(line.text, "%llx-%llx %*s %*s %x:%x %llu", &start, &end, &major, &minor,
                        &inode) != 5 ||
            address < start || address >= end) {
            continue;
        }
        identity = {makedev(major, minor), static_cast<ino_t>(inode)};
        std::snprintf(link, sizeof link, "/proc/self/map_files/%llx-%llx", start, end);
        return true;
    }
    errno = ENOENT;  // no mapping there
    return false;
}

// The list read with cancellation disabled: acted on inside fopen(3), a cancellation leaves the
// stream allocated and on the C library's list of streams. It is read once, in the first call,
// so a cancellation pending meanwhile is acted on at the next cancellation point.
bool MappedLink(std::uintptr_t address, char (&link)[64], Identity& identity) {
    int cancelState = 0;
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancelState);
    const bool found = ReadMappedLink(address, link, identity);
    pthread_setcancelstate(cancelState, nullptr);
    return found;
}

// MappedLink, false only where the list is missing (no /proc): out of descriptors or memory, or
// denied, the question cannot be checked, and is not answered unchecked.
bool Listed(std::uintptr_t address, char (&link)[64], Identity& identity) {
    if (MappedLink(address, link, identity)) return true;
    if (errno != ENOENT) Fail(errno, "/proc/self/maps");
    return false;
}

bool MappedFile(std::uintptr_t address, std::string& path, Identity& identity) {
    char link[64];
    return Listed(address, link, identity) && ReadLink(link, path);
}

// The mount that holds the entry `path` leads to; false where the kernel does not say.
bool MountOf(const char* path, std::uint64_t& mount) {
    struct statx status {};
    if (statx(AT_FDCWD, path, 0, STATX_MNT_ID, &status) != 0 ||
        (status.stx_mask & STATX_MNT_ID) == 0) {
        return false;
    }
    mount = status.stx_mnt_id;
    return true;
}

// The mount that holds the program: the file mapped at its program headers (under valgrind and
// through the loader too), or, where only a privileged process may follow the mapping's link
// (CAP_SYS_ADMIN), the kernel's record; false where the kernel does not say.
bool ProgramMount(std::uint64_t& mount) {
    char link[64];
    Identity ignored{};
    return (Listed(getauxval(AT_PHDR), link, ignored) && MountOf(link, mount)) ||
           MountOf(kKernelRecord, mount);
}

// Whether `folder` may be the one a removed program lay in: a file lies in its folder's mount.
// Where the kernel cannot say, nothing contradicts it.
bool MayHoldTheRemovedProgram(const std::string& folder) {
    std::uint64_t program = 0;
    std::uint64_t there = 0;
    return !ProgramMount(program) || !MountOf(folder.c_str(), there) || program == there;
}

// The line of /proc/self/mountinfo for the mount `id`, read with cancellation disabled as the
// list of mappings is; false where the list holds no such mount, or with `error` set where it
// cannot be read.
bool MountInfoLine(std::uint64_t id, Line& line, int& error) {
    int cancelState = 0;
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancelState);
    std::FILE* list = std::fopen("/proc/self/mountinfo", "re");
    error = list == nullptr ? errno : 0;
    bool listed = false;
    while (list != nullptr && !listed && getline(&line.text, &line.capacity, list) > 0) {
        unsigned long long mount = 0;
        listed = std::sscanf(line.text, "%llu", &mount) == 1 && mount == id;
    }
    if (list != nullptr) std::fclose(list);
    pthread_setcancelstate(cancelState, nullptr);
    return listed;
}

// Where the mount `id` is mounted as this process sees it, from /proc/self/mountinfo, which
// writes a space, a tab, a newline and a backslash in octal ("\\040"); false where the list holds
// no such mount: one detached, or one outside this process's root.
bool MountPoint(std::uint64_t id, std::string& point) {
    Line line;
    int error = 0;
    if (!MountInfoLine(id, line, error)) {
        if (error != 0) Fail(error, "/proc/self/mountinfo");
        return false;
    }
    // "36 35 98:0 /root /mount/point rw,noatime master:1 - ext3 /dev/root rw"
    int at = 0;
    std::sscanf(line.text, "%*u %*u %*u:%*u %*s %n", &at);
    if (at == 0) return false;
    const auto octal = [](char c) { return c >= '0' && c <= '7'; };
    point.clear();
    for (const char* c = line.text + at; *c != ' ' && *c != '\n' && *c != '\0'; ++c) {
        if (c[0] == '\\' && octal(c[1]) && octal(c[2]) && octal(c[3])) {
            point += static_cast<char>((c[1] - '0') * 64 + (c[2] - '0') * 8 + (c[3] - '0'));
            c += 3;
        } else {
            point += *c;
        }
    }
    return true;
}

// Whether `record`, a path this user may not follow, may lie in the program's mount: the mount
// is mounted here, at a folder on the record's way. Where the kernel cannot say, nothing
// contradicts it.
bool MayLieInTheProgramsMount(const std::string& record) {
    std::uint64_t program = 0;
    std::string point;
    if (!ProgramMount(program)) return true;
    if (!MountPoint(program, point)) {
        // The mount that holds this process's root is not listed where the root is one of its
        // folders (a chroot): its mount point lies outside the root. Every record starts there.
        std::uint64_t root = 0;
        return MountOf("/", root) && root == program;
    }
    return point == "/" || (record.compare(0, point.size(), point) == 0 &&
                            record.size() > point.size() && record[point.size()] == '/');
}

// Which file is running. /proc/self/exe leads to it, except under valgrind, which answers the
// link's text with the program but stat(2) of it with itself; the file mapped at the program's
// headers, which the kernel lists as it is, settles it. Asked only as far as needed.
class RunningFile {
public:
    explicit RunningFile(const char* link) : link_(link) {}
    // Known already: nothing to ask.
    explicit RunningFile(const Identity& file)
        : exe_(file), exeAsked_(true), exeKnown_(true), mappedAsked_(true) {}

    bool Is(const Identity& file) {
        return Matches([&file](const Identity& running) { return running == file; });
    }

    // Whether the running file's inode number is `inode`, on whichever device.
    bool HasInode(ino_t inode) {
        return Matches([inode](const Identity& running) { return running.inode == inode; });
    }

    // Why the running file could not be looked at; 0 where it was.
    int Unknown() const { return exeKnown_ || mappedKnown_ ? 0 : error_; }

private:
    template <typename Test>
    bool Matches(const Test& test) {
        if (!exeAsked_) {
            exeAsked_ = true;
            exeKnown_ = StatIdentity(link_, exe_);
            if (!exeKnown_) error_ = errno;
        }
        if (exeKnown_ && test(exe_)) return true;
        if (!mappedAsked_) {
            mappedAsked_ = true;
            // The mapping's device and inode are all it takes; its name in /proc/self/map_files
            // is not needed (qemu-user lists its guest's mappings, but has no such names).
            char link[64];
            mappedKnown_ = MappedLink(getauxval(AT_PHDR), link, mapped_);
        }
        return mappedKnown_ && test(mapped_);
    }

    const char* link_ = nullptr;
    Identity exe_{};
    Identity mapped_{};
    int error_ = ENOENT;
    bool exeAsked_ = false;
    bool exeKnown_ = false;
    bool mappedAsked_ = false;
    bool mappedKnown_ = false;
};

// Whether `started`, whose entry is `named` (lstat(2)), is a symbolic link to the running file.
// Only then does the started path say more than the record: the link's folder. Where its last
// component is the file itself, the record names the same file by its canonical path, so its
// folder is the started path's folder made canonical; and where it names another file (a
// script, a file replaced since), the record is the answer anyway.
bool IsLinkToRunningFile(const std::string& started, const struct stat& named,
                         RunningFile& running) {
    struct stat target {};
    return S_ISLNK(named.st_mode) && !LeadsToKernelName(started, named) &&
           stat(started.c_str(), &target) == 0 && running.Is(Of(target));
}

// Started through `link`, a link to the running file: its folder, made canonical here, where the
// caller would make it so anyway, so that a link among its folders that leads to a descriptor's
// folder ("/tmp/dev/fd/3" with /tmp/dev a link to /dev) is no way around the kernel's names
// either: false then. A folder that cannot be resolved is left for the caller to say why.
bool ThroughLink(const std::string& link, ExecutablePath& answer) {
    std::error_code error;
    const std::string folder = ioPath(link).parent_path().canonical_path(error).string();
    if (error) {
        answer = {link, false};
        return true;
    }
    if (IsKernelName(folder)) return false;
    const std::string name = link.substr(link.rfind('/') + 1);
    answer = {folder == "/" ? folder + name : folder + '/' + name, true};
    return true;
}

bool IsDeleted(const std::string& record) {
    return record.size() >= kDeleted.size() &&
           record.compare(record.size() - kDeleted.size(), kDeleted.size(), kDeleted) == 0;
}

// The kernel's name for the running file, taken where its text leads to that file here; its
// links are all resolved, so it is canonical. A file removed since keeps its folder, which the
// caller still resolves: a program upgraded in place finds its resources. A memory file
// ("/memfd:NAME (deleted)") lies in no folder, nor does a file made with O_TMPFILE and never
// linked into one, which the kernel names by its folder and "#" with its inode number.
ExecutablePath Recorded(const std::string& record, RunningFile& running) {
    if (IsDeleted(record)) {
        if (record.compare(0, 7, "/memfd:") == 0) {
            Fail(ENOENT, "the program runs from a memory file, " + Quoted(record) +
                             ", which lies in no folder");
        }
        const std::string path = record.substr(0, record.size() - kDeleted.size());
        const std::string name = path.substr(path.rfind('/') + 1);
        if (name.size() > 1 && name[0] == '#' &&
            name.find_first_not_of("0123456789", 1) == std::string::npos &&
            running.HasInode(std::strtoull(name.c_str() + 1, nullptr, 10))) {
            Fail(ENOENT, "the program runs from a file never linked into a folder (O_TMPFILE), " +
                             Quoted(record));
        }
        // A program removed from a mount detached since, or from another root, is recorded by
        // text that may name an unrelated folder here.
        if (!MayHoldTheRemovedProgram(FolderOf(path))) {
            Fail(ENOENT, "the kernel's record of the program, " + Quoted(record) +
                             ", names a folder of another mount here (a mount detached, another "
                             "root)");
        }
        return {path, false};
    }
    Identity named{};
    if (record.compare(0, 1, "/") != 0) {
        Fail(ENOENT, "the kernel's record of the program, " + Quoted(record) + ", is no path");
    }
    if (!StatIdentity(record.c_str(), named)) {
        // Below a folder that this user may not search, the record cannot be looked at by its
        // text: it names the program's folder as the kernel knows it, as such a folder is taken,
        // where the program's mount is mounted on its way (not detached, nor another root's).
        if (errno == EACCES) {
            if (MayLieInTheProgramsMount(record)) return {record, true};
            Fail(EACCES, "the kernel's record of the program, " + Quoted(record) +
                             ", cannot be looked at, and the program's mount is not on its way "
                             "here (a mount detached, another root)");
        }
        Fail(errno, "the kernel's record of the program, " + Quoted(record) +
                        ", cannot be looked at (a mount detached, another root)");
    }
    if (!running.Is(named)) {
        if (running.Unknown() != 0)
            Fail(running.Unknown(), std::string("the running file, ") + kKernelRecord);
        Fail(ENOENT, "the kernel's record of the program, " + Quoted(record) +
                         ", names another file here (a mount detached, another root)");
    }
    return {record, true};
}

// Without /proc (a chroot, a private mount namespace) the started path is all there is; a name
// of the kernel's then says nothing at all.
ExecutablePath Unchecked(const char* started) {
    std::string absolute;
    if (!Absolute(started, absolute)) {
        Fail(errno, "started by the relative path " + Quoted(started) +
                        ", and the folder it was started in is not known (it cannot be named, or "
                        "the library was loaded after the start)");
    }
    struct stat entry {};
    if (IsKernelName(absolute) ||
        (lstat(absolute.c_str(), &entry) == 0 && LeadsToKernelName(absolute, entry))) {
        Fail(ENOENT, "started as " + Quoted(started) +
                         ", a descriptor's name, with no /proc to say which file it is");
    }
    return {absolute, false};
}

// The kernel names no path longer than PATH_MAX, so a program whose path is longer has no record
// to read. A folder that fits is still named: the started path, taken where the file it names
// in that folder is the running one, and neither a folder of /proc (through a link to
// /proc/self/fd) nor a link whose first step leads to a kernel's name: with no record to fall
// back on, the question fails there.
ExecutablePath LongerThanPathMax(const char* started) {
    std::string absolute;
    if (!Absolute(started, absolute)) Fail(ENAMETOOLONG, kKernelRecord);
    const std::string folder = FolderOf(absolute);
    if (folder.size() >= PATH_MAX) {
        Fail(ENAMETOOLONG, "the program's folder is longer than PATH_MAX, and nothing can name it");
    }
    if (IsKernelName(absolute)) Fail(ENAMETOOLONG, kKernelRecord);
    // Uncancellable: a cancellation at close() would leave the descriptor open.
    int state = 0;
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &state);
    const int at = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat entry {};
    struct stat file {};
    struct statfs system {};
    // Room for any link's target, so that reading one allocates nothing while the folder is open.
    std::string target;
    target.reserve(PATH_MAX);
    const char* name = absolute.c_str() + absolute.rfind('/') + 1;
    const bool found = at >= 0 && fstatat(at, name, &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
                       fstatat(at, name, &file, 0) == 0 && fstatfs(at, &system) == 0 &&
                       (!S_ISLNK(entry.st_mode) || ReadLink(name, target, at));
    const int error = errno;
    if (at >= 0) close(at);
    pthread_setcancelstate(state, nullptr);
    pthread_testcancel();
    if (!found) Fail(error, "started as " + Quoted(absolute));
    if (system.f_type == PROC_SUPER_MAGIC ||
        (!target.empty() && TargetIsKernelName(folder, std::move(target)))) {
        Fail(ENAMETOOLONG, kKernelRecord);
    }
    RunningFile running(kKernelRecord);
    if (!running.Is(Of(file))) {
        if (running.Unknown() != 0)
            Fail(running.Unknown(), std::string("the running file, ") + kKernelRecord);
        Fail(ENAMETOOLONG, "the program's path is longer than PATH_MAX, and the started path, " +
                               Quoted(absolute) + ", names another file");
    }
    return {absolute, false};
}

// Started by `absolute`, whose entry is `named`: the link's folder where it is a link to the
// running file, else the kernel's record.
ExecutablePath ThroughLinkOrRecorded(const std::string& absolute, const struct stat& named,
                                     const std::string& record, RunningFile& running) {
    ExecutablePath answer;
    if (IsLinkToRunningFile(absolute, named, running) && ThroughLink(absolute, answer)) {
        return answer;
    }
    return Recorded(record, running);
}

ExecutablePath StartedExecutablePath() {
    std::string record;
    // With raised privileges the started path is chosen by a less privileged caller (a link in
    // a folder of its own); take the kernel's record instead, as the loader does for $ORIGIN.
    if (getauxval(AT_SECURE) != 0) {
        if (!ReadLink(kKernelRecord, record)) Fail(errno, kKernelRecord);
        RunningFile running(kKernelRecord);
        return Recorded(record, running);
    }
    const char* started = StartedPath();

    // AT_BASE is where the kernel loaded the program's interpreter: none when the loader itself
    // was the program started (or the program needs none). Then /proc/self/exe names the
    // loader; glibc puts the path the loader was given for the program into AT_EXECFN and the
    // program's own program headers into AT_PHDR, and the file mapped there is the program.
    std::string absolute;
    if (getauxval(AT_BASE) == 0) {
        Identity program{};
        if (!MappedFile(getauxval(AT_PHDR), record, program)) return Unchecked(started);
        RunningFile running(program);
        struct stat named {};
        if (Absolute(started, absolute) && lstat(absolute.c_str(), &named) == 0) {
            return ThroughLinkOrRecorded(absolute, named, record, running);
        }
        return Recorded(record, running);
    }
    if (!ReadLink(kKernelRecord, record)) {
        if (errno == ENOENT) return Unchecked(started);
        if (errno == ENAMETOOLONG) return LongerThanPathMax(started);
        Fail(errno, kKernelRecord);
    }
    // Started by the record's own text, the path holds no link at all, and the record is checked
    // at once: its text may lead elsewhere now (a folder mounted over, a new root).
    RunningFile running(kKernelRecord);
    const bool absoluteKnown = Absolute(started, absolute);
    if (absoluteKnown && Lexical(absolute, false) == record) return Recorded(record, running);
    struct stat named {};
    if (!absoluteKnown || lstat(absolute.c_str(), &named) != 0) return Recorded(record, running);
    return ThroughLinkOrRecorded(absolute, named, record, running);
}

}  // namespace

int GetExecutablePath(char* buffer, std::uint32_t* size, bool* canonical) {
    const ExecutablePath answer = StartedExecutablePath();
    *canonical = answer.canonical;
    return CopyPath(answer.path, buffer, size);
}

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin

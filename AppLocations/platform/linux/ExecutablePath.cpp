// Linux has no _NSGetExecutablePath. The kernel keeps the path that execve() was given
// (AT_EXECFN), which is what macOS reports: a start through a symbolic link names the link. The
// kernel's record of the running file, /proc/self/exe, has already resolved every link, so it
// answers whenever the started path's own last component is not a link to the running file:
// then both have the same canonical folder, or the started path names something else.
//
// Either answer is taken only while it names the running file here: a descriptor's name, a
// memory file's, or a record whose text now leads to another file (a mount detached since, the
// tree of another mount namespace) is no folder of the application, and the question fails.
#include "platform/ExecutablePath.h"

#include <sys/auxv.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "Zel/filesystem/ioPath.h"
#include "platform/linux/Answer.h"
#include "platform/linux/KernelNames.h"
#include "platform/linux/LongPath.h"
#include "platform/linux/PathText.h"
#include "platform/linux/Record.h"
#include "platform/linux/RunningFile.h"
#include "platform/linux/StartedPath.h"

namespace Tavrin {
namespace Core {
namespace platform {

namespace {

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
// either: false then, as where its way passes a process's name (a link to /proc/self/cwd). A
// folder that cannot be resolved is left for the caller to say why.
bool ThroughLink(const std::string& link, ExecutablePath& answer) {
    const ioPath parent = ioPath(link).parent_path();
    std::string folder;
    if (ResolveWithoutProcessNames(parent.string(), folder) == Way::throughAProcessesName) {
        return false;
    }
    if (folder.empty()) {
        std::error_code error;
        folder = parent.canonical_path(error).string();
        if (error) {
            answer = {link, false};
            return true;
        }
    }
    if (IsKernelName(folder)) return false;
    const std::string name = link.substr(link.rfind('/') + 1);
    answer = {folder == "/" ? folder + name : folder + '/' + name, true};
    return true;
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
    const bool proc = HasProc();
    if (getauxval(AT_SECURE) != 0) {
        if (!proc) {
            Fail(ENOENT, std::string("the kernel's record, ") + kKernelRecord +
                             ", cannot be read: /proc is not the kernel's proc file system");
        }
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
        if (!proc || !MappedFile(getauxval(AT_PHDR), record, program)) return Unchecked(started);
        RunningFile running(program);
        struct stat named {};
        if (Absolute(started, absolute) && lstat(absolute.c_str(), &named) == 0) {
            return ThroughLinkOrRecorded(absolute, named, record, running);
        }
        return Recorded(record, running);
    }
    if (!proc) return Unchecked(started);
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

#include "platform/linux/Record.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/linux/Mounts.h"
#include "platform/linux/PathText.h"

namespace Tavrin {
namespace Core {
namespace platform {

namespace {

constexpr std::string_view kDeleted = " (deleted)";

bool IsDeleted(const std::string& record) {
    return record.size() >= kDeleted.size() &&
           record.compare(record.size() - kDeleted.size(), kDeleted.size(), kDeleted) == 0;
}

}  // namespace

// A memory file ("/memfd:NAME (deleted)") lies in no folder, nor does a file made with O_TMPFILE
// and never linked into one, which the kernel names by its folder and "#" with its inode number.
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
        // where nothing can have changed on its way since.
        if (errno == EACCES) {
            const char* why = WhyTheWayIsUnchecked(record);
            if (why == nullptr) return {record, true};
            Fail(EACCES, "the kernel's record of the program, " + Quoted(record) +
                             ", cannot be looked at, and cannot be checked: " + why);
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

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin

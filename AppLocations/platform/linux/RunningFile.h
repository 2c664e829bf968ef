// Which file is running: the file /proc/self/exe leads to, or the one mapped at the program's
// headers, compared by device and inode.
#ifndef ZEL_APPLOCATIONS_PLATFORM_LINUX_RUNNINGFILE_H
#define ZEL_APPLOCATIONS_PLATFORM_LINUX_RUNNINGFILE_H

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdint>
#include <string>

namespace Tavrin {
namespace Core {
namespace platform {

struct Identity {
    dev_t device;
    ino_t inode;

    bool operator==(const Identity& other) const {
        return device == other.device && inode == other.inode;
    }
};

inline Identity Of(const struct stat& status) { return {status.st_dev, status.st_ino}; }

// stat(2) of `path`; false with errno set where it fails.
bool StatIdentity(const char* path, Identity& identity);

// The file mapped at `address`: its link in /proc/self/map_files and its identity, as the
// kernel's list of mappings gives them. False only where the list is missing (no /proc): out of
// descriptors or memory, or denied, the question cannot be checked, and is not answered
// unchecked.
bool Listed(std::uintptr_t address, char (&link)[64], Identity& identity);

// Listed, and the mapping's name as its link holds it.
bool MappedFile(std::uintptr_t address, std::string& path, Identity& identity);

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

    // Why the running file could not be settled: the error of a look that failed (the record
    // followed, or the list of mappings read where it was needed); 0 where none did.
    int Unknown() const {
        if (!exeKnown_ && !mappedKnown_) return error_;
        return mappedAsked_ && !mappedKnown_ && mappedError_ != ENOENT ? mappedError_ : 0;
    }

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
            mappedKnown_ = Mapped(mapped_);
            if (!mappedKnown_) mappedError_ = errno;
        }
        return mappedKnown_ && test(mapped_);
    }

    // The identity of the file mapped at the program's headers; false where it is not listed.
    static bool Mapped(Identity& identity);

    const char* link_ = nullptr;
    Identity exe_{};
    Identity mapped_{};
    int error_ = ENOENT;
    int mappedError_ = ENOENT;
    bool exeAsked_ = false;
    bool exeKnown_ = false;
    bool mappedAsked_ = false;
    bool mappedKnown_ = false;
};

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin

#endif  // ZEL_APPLOCATIONS_PLATFORM_LINUX_RUNNINGFILE_H

#include "platform/linux/RunningFile.h"

#include <pthread.h>
#include <sys/auxv.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <memory>

#include "platform/linux/Answer.h"
#include "platform/linux/Line.h"
#include "platform/linux/PathText.h"

namespace Tavrin {
namespace Core {
namespace platform {

namespace {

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

}  // namespace

bool StatIdentity(const char* path, Identity& identity) {
    struct stat status {};
    if (stat(path, &status) != 0) return false;
    identity = Of(status);
    return true;
}

bool Listed(std::uintptr_t address, char (&link)[64], Identity& identity) {
    if (MappedLink(address, link, identity)) return true;
    if (errno != ENOENT) Fail(errno, "/proc/self/maps");
    return false;
}

bool MappedFile(std::uintptr_t address, std::string& path, Identity& identity) {
    char link[64];
    return Listed(address, link, identity) && ReadLink(link, path);
}

bool RunningFile::Mapped(Identity& identity) {
    // The mapping's device and inode are all it takes; its name in /proc/self/map_files is not
    // needed (qemu-user lists its guest's mappings, but has no such names).
    char link[64];
    return MappedLink(getauxval(AT_PHDR), link, identity);
}

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin

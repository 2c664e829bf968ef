/*
 * Answers with the started path of a program whose full path exceeds PATH_MAX, by opening its
 * folder and asking about the file by its name there. Checks on the text come first, then the
 * calls on the open folder, and the comparison with the running file waits until the descriptor is
 * closed. A refusal at any step goes through Fail.
 */
#include "platform/linux/LongPath.h"

#include <fcntl.h>
#include <limits.h>
#include <linux/magic.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "filesystem/internal/Cancellation.h"
#include "platform/linux/KernelNames.h"
#include "platform/linux/PathText.h"
#include "platform/linux/RunningFile.h"
#include "platform/linux/StartedPath.h"

namespace Tavrin {
namespace Core {
namespace platform {

ExecutablePath LongerThanPathMax(const char* started) {
    std::string absolute;
    if (!Absolute(started, absolute)) Fail(ENAMETOOLONG, kKernelRecord);
    const std::string folder = FolderOf(absolute);
    // PATH_MAX counts the terminating null, so with 4096 a folder of 4095 bytes can still be
    // opened and one of 4096 cannot.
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
    // Points into absolute, which must stay unchanged until the calls below are done.
    const char* name = absolute.c_str() + absolute.rfind('/') + 1;
    const bool found = at >= 0 && fstatat(at, name, &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
                       fstatat(at, name, &file, 0) == 0 && fstatfs(at, &system) == 0 &&
                       (!S_ISLNK(entry.st_mode) || ReadLink(name, target, at));
    // Saved at once, since close() and the calls after it may overwrite errno.
    const int error = errno;
    if (at >= 0) close(at);
    pthread_setcancelstate(state, nullptr);
    internal::ActOnCancellation();
    if (!found) Fail(error, "started as " + Quoted(absolute));
    if (system.f_type == PROC_SUPER_MAGIC ||
        (!target.empty() && TargetIsKernelName(folder, std::move(target)))) {
        Fail(ENAMETOOLONG, kKernelRecord);
    }
    RunningFile running(kKernelRecord);
    // Links were followed for this identity, so a link to the program matches by its target.
    if (!running.Is(Of(file))) {
        if (running.Unknown() != 0)
            Fail(running.Unknown(), std::string("the running file, ") + kKernelRecord);
        Fail(ENAMETOOLONG, "the program's path is longer than PATH_MAX, and the started path, " +
                               Quoted(absolute) + ", names another file");
    }
    return {absolute, false};
}

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin

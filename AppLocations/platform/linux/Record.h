// The kernel's record of the running file, /proc/self/exe: its links all resolved, so
// canonical, but taken only where its text leads to that file here.
#ifndef ZEL_APPLOCATIONS_PLATFORM_LINUX_RECORD_H
#define ZEL_APPLOCATIONS_PLATFORM_LINUX_RECORD_H

#include <string>

#include "platform/linux/Answer.h"
#include "platform/linux/RunningFile.h"

namespace Tavrin {
namespace Core {
namespace platform {

// The record's text `record` as the answer, where it leads to the running file; a file removed
// since keeps its folder, which the caller still resolves: a program upgraded in place finds its
// resources. Throws where the record names no folder of the program here.
ExecutablePath Recorded(const std::string& record, RunningFile& running);

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin

#endif  // ZEL_APPLOCATIONS_PLATFORM_LINUX_RECORD_H

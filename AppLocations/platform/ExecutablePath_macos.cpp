#include <mach-o/dyld.h>

#include "ExecutablePath.h"

namespace Tavrin {
namespace Core {
namespace platform {

int GetExecutablePath(char* buffer, std::uint32_t* size) {
    return _NSGetExecutablePath(buffer, size);
}

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin

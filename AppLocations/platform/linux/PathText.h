// Paths as text: what the kernel would find without asking it, and the text of a link.
#ifndef ZEL_APPLOCATIONS_PLATFORM_LINUX_PATHTEXT_H
#define ZEL_APPLOCATIONS_PLATFORM_LINUX_PATHTEXT_H

#include <fcntl.h>

#include <string>
#include <string_view>

namespace Tavrin {
namespace Core {
namespace platform {

// The path with its redundant separators and "." components gone, which changes nothing the
// kernel finds; with `dotDot`, each ".." also takes the component before it away, which is where
// the kernel goes only while that component is no link.
std::string Lexical(std::string_view path, bool dotDot);

// The folder of an absolute path: all before its last "/", or "/".
std::string FolderOf(const std::string& path);

// The target of a link of the kernel's, `link` (in the folder `at`), as its bytes; false with
// errno set when there is none to read (ENOENT: no /proc).
bool ReadLink(const char* link, std::string& path, int at = AT_FDCWD);

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin

#endif  // ZEL_APPLOCATIONS_PLATFORM_LINUX_PATHTEXT_H

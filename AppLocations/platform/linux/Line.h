// A line of one of the kernel's lists in /proc, read by getline(3) and freed with it.
#ifndef ZEL_APPLOCATIONS_PLATFORM_LINUX_LINE_H
#define ZEL_APPLOCATIONS_PLATFORM_LINUX_LINE_H

#include <cstddef>
#include <cstdlib>

namespace Tavrin {
namespace Core {
namespace platform {

struct Line {
    char* text = nullptr;
    std::size_t capacity = 0;
    Line() = default;
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;
    ~Line() { std::free(text); }
};

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin

#endif  // ZEL_APPLOCATIONS_PLATFORM_LINUX_LINE_H

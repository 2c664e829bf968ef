// A platform query that always fails, linked into a copy of the probe.
#include <cstdint>
#include <stdexcept>

namespace Tavrin::Core::platform {
int GetExecutablePath(char*, std::uint32_t*, bool*) {
    throw std::runtime_error("the platform could not say where the executable lies");
}
}  // namespace Tavrin::Core::platform

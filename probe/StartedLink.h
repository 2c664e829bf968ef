// The symbolic link that this program was started through, where the library took the link's
// folder for the executable's: the case where the program's own files are looked for in the
// wrong place.
#ifndef ZEL_PROBE_STARTEDLINK_H
#define ZEL_PROBE_STARTEDLINK_H

#include <optional>
#include <string>

namespace zelprobe {

struct StartedLink {
    std::string link;              // the link, its folder made canonical
    std::string programDirectory;  // the folder where the program itself lies
};

// The link when the folder of the path this program was started by is `executableDirectory` (the
// library took the started path) and the program itself, that path's links resolved, lies in
// another folder; nothing otherwise, or when it cannot be told.
std::optional<StartedLink> StartedThroughLink(const std::string& executableDirectory);

}  // namespace zelprobe

#endif  // ZEL_PROBE_STARTEDLINK_H

// A plugin that asks where the application's files lie, loaded and unloaded by load_plugin.cpp.
#include <cstddef>
#include <cstring>

#include "Zel/AppLocations/AppLocations.h"
#include "Zel/AppLocations/mac/AppLocationsMac.h"

// The resources folder, NUL-terminated in `out`; false when it does not fit.
extern "C" __attribute__((visibility("default"))) bool ZelTestPluginResources(char* out,
                                                                              std::size_t size) {
    const Tavrin::ioPath resources =
        Tavrin::Core::AppLocations::GetLocations().GetPathToResources();
    if (resources.string().size() >= size) return false;
    std::memcpy(out, resources.c_str(), resources.string().size() + 1);
    return true;
}

// The executable's folder, the same way.
extern "C" __attribute__((visibility("default"))) bool ZelTestPluginExecutableDirectory(
    char* out, std::size_t size) {
    const Tavrin::ioPath folder = Tavrin::Core::AppLocationsMac::GetCurrentExecutableDirectory();
    if (folder.string().size() >= size) return false;
    std::memcpy(out, folder.c_str(), folder.string().size() + 1);
    return true;
}

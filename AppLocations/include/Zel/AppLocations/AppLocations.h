// AppLocations: where on disk the running application's own files lie.
//
//   const Tavrin::Core::AppLocations& here = Tavrin::Core::AppLocations::GetLocations();
//   Tavrin::ioPath fonts = here.GetPathToFontConfigFile();
//   Tavrin::ioPath helper = here.GetPathToExecutable("helper");
//
// Every answer is derived from the folder of the running main executable, which is found once
// per process. The paths are computed, never opened: no answer checks that its file exists.
// All operations are safe to call from any thread at any time.
#ifndef ZEL_APPLOCATIONS_APPLOCATIONS_H
#define ZEL_APPLOCATIONS_APPLOCATIONS_H

#include <string>

#include "Zel/AppLocations/export.h"
#include "Zel/filesystem/ioPath.h"

namespace Tavrin {
namespace Core {

// The questions an application asks about its own files. Each layout on disk answers them in
// its own way; see Zel/AppLocations/mac/AppLocationsMac.h.
class ZEL_APPLOCATIONS_EXPORT AppLocations {
public:
    // The one object for the layout that the running executable lies in, decided on the first
    // call from the entries on disk around it and the same for the rest of the process:
    //   1. no entry "MacOS" beside the executable's folder: a plain folder
    //      (AppLocationsMacWithoutBundle);
    //   2. otherwise, no folder "Resources" there or a marker "nofixup" in it: a developer build
    //      (AppLocationsMacWithoutFixup);
    //   3. otherwise a finished bundle (AppLocationsMac).
    // The object stays valid until the process ends, static destructors included. An exception
    // while deciding reaches the caller and the next call decides again. Safe from any thread:
    // concurrent first callers wait for the one that decides.
    static const AppLocations& GetLocations();

    virtual ~AppLocations();

    // The folder of the application's resources.
    virtual ioPath GetPathToResources() const = 0;
    // The font configuration file, "fonts.conf" in the resources folder.
    virtual ioPath GetPathToFontConfigFile() const = 0;
    // The folder that holds the application's executables.
    virtual ioPath GetPathToExecutables() const = 0;
    // The executable called `name` in that folder.
    virtual ioPath GetPathToExecutable(const ioPath& name) const = 0;
    // The folder of the application's shared libraries, possibly in the dynamic loader's
    // "@executable_path/..." form.
    virtual ioPath GetPathToLibraries() const = 0;
    // The file name of the executable called `name`, exactly `name`.
    virtual ioPath GetExecutableName(const std::string& name) const = 0;

protected:
    AppLocations() = default;
    AppLocations(const AppLocations&) = default;
    AppLocations& operator=(const AppLocations&) = default;
};

}  // namespace Core
}  // namespace Tavrin

#endif  // ZEL_APPLOCATIONS_APPLOCATIONS_H

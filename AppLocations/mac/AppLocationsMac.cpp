#include "Zel/AppLocations/mac/AppLocationsMac.h"

#include <system_error>

#ifdef __GLIBCXX__
#include <cxxabi.h>
#endif

#include "mac/ExecutableDirectory.h"

namespace Tavrin {
namespace Core {

AppLocationsMac::~AppLocationsMac() = default;

ioPath AppLocationsMac::CanonicalPreferredPath(const ioPath& path) {
    try {
        std::error_code error;
        ioPath canonical = path.canonical_path(error);
        if (!error) {
            canonical.make_preferred();
            return canonical;
        }
    }
#ifdef __GLIBCXX__
    // The unwinding of a cancelled thread: swallowed, it would end the process.
    catch (abi::__forced_unwind&) {
        throw;
    }
#endif
    catch (...) {
        // Whatever went wrong, the path as given is the answer, as for a missing entry.
    }
    return path;
}

ioPath AppLocationsMac::GetPathToResources() const {
    return internal::CanonicalBelowExecutableDirectory(1, "Resources");
}

ioPath AppLocationsMac::GetPathToFontConfigFile() const {
    return GetPathToResources() / "fonts.conf";
}

ioPath AppLocationsMac::GetPathToExecutables() const { return GetCurrentExecutableDirectory(); }

ioPath AppLocationsMac::GetPathToExecutable(const ioPath& name) const {
    return GetPathToExecutables() / name;
}

ioPath AppLocationsMac::GetPathToLibraries() const { return "@executable_path/../Frameworks/"; }

ioPath AppLocationsMac::GetExecutableName(const std::string& name) const { return name; }

}  // namespace Core
}  // namespace Tavrin

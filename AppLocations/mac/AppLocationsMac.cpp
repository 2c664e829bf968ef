#include "Zel/AppLocations/mac/AppLocationsMac.h"

#include <exception>
#include <system_error>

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
    } catch (const std::exception&) {
        // Whatever went wrong, the path as given is the answer, as for a missing entry. All that
        // the path type throws is a std::exception; the unwinding of a cancelled thread is none,
        // and goes on: swallowed, it would end the process.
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

/*
 * Answers for a program in a plain folder: with E as /opt/x, resources are /opt/x/bin, while
 * executables and libraries are both E.
 */
#include "Zel/AppLocations/mac/AppLocationsMac.h"

#include "internal/ForkSafeOnce.h"
#include "mac/ExecutableDirectory.h"

namespace Tavrin {
namespace Core {

AppLocationsMacWithoutBundle::~AppLocationsMacWithoutBundle() = default;

ioPath AppLocationsMacWithoutBundle::GetPathToResources() const {
    return internal::CanonicalBelowExecutableDirectory(0, "bin");
}

ioPath AppLocationsMacWithoutBundle::GetPathToExecutables() const {
    return GetCurrentExecutableDirectory();
}

ioPath AppLocationsMacWithoutBundle::GetPathToLibraries() const { return GetPathToExecutables(); }

bool AppLocationsMacWithoutBundle::IsUnBundled() {
    static internal::ForkSafeOnce<bool> isUnBundled;
    // One level up, then down again: from X.app/Contents/MacOS this finds E itself, from /opt/x it
    // looks for /opt/MacOS.
    return isUnBundled.Get(
        [] { return !internal::EntryBelowExecutableDirectory(1, "MacOS").exists; });
}

}  // namespace Core
}  // namespace Tavrin

// Asks for the layout and the two tests that select it, changes the disk as told (create-file
// PATH or remove PATH), asks again, then asks for the layout from another module for the first
// time.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "Zel/AppLocations/mac/AppLocationsMac.h"
#include "other_module.h"

namespace {

using namespace Tavrin::Core;

// The layout of an object, told by its dynamic type across the library boundary.
const char* LayoutOf(const AppLocations& locations) {
    if (dynamic_cast<const AppLocationsMacWithoutBundle*>(&locations)) return "unbundled";
    if (dynamic_cast<const AppLocationsMacWithoutFixup*>(&locations)) return "without-fixup";
    if (dynamic_cast<const AppLocationsMac*>(&locations)) return "bundle";
    return "unknown";
}

const char* YesNo(bool answer) { return answer ? "yes" : "no"; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const AppLocations& before = AppLocations::GetLocations();
    const bool unbundledBefore = AppLocationsMacWithoutBundle::IsUnBundled();
    const bool withoutFixupBefore = AppLocationsMacWithoutFixup::IsApplicationBuildWithoutFixup();
    const std::string action = argv[1];
    if (action == "create-file") {
        std::ofstream{argv[2]};
    } else if (action == "remove") {
        std::filesystem::remove_all(argv[2]);
    } else {
        return 2;
    }
    const AppLocations& after = AppLocations::GetLocations();
    const AppLocations& elsewhere = zeltest::LocationsFromOtherModule();
    std::cout << "before: " << LayoutOf(before) << "\nafter: " << LayoutOf(after)
              << "\nother module: " << LayoutOf(elsewhere)
              << "\nsame object: " << YesNo(&before == &after && &after == &elsewhere)
              << "\nIsUnBundled: " << YesNo(unbundledBefore) << ", then "
              << YesNo(AppLocationsMacWithoutBundle::IsUnBundled())
              << "\nIsApplicationBuildWithoutFixup: " << YesNo(withoutFixupBefore) << ", then "
              << YesNo(AppLocationsMacWithoutFixup::IsApplicationBuildWithoutFixup()) << '\n';
    return 0;
}

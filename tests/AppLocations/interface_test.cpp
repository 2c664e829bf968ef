// The classes behave as one hierarchy across the library boundary: callers derive from them,
// the library's own calls reach the callers' overrides, and dynamic_cast sees the real type.
#include <gtest/gtest.h>

#include <memory>

#include "Zel/AppLocations/mac/AppLocationsMac.h"

namespace {

using namespace Tavrin::Core;

// Overrides just the resources and executables folders. The font file, named executable and
// libraries answers stay inherited, so they show whose versions the library's own code calls.
class CustomResources : public AppLocationsMacWithoutBundle {
public:
    Tavrin::ioPath GetPathToResources() const override { return "/custom/resources"; }
    Tavrin::ioPath GetPathToExecutables() const override { return "/custom/bin"; }
};

TEST(Interface, InheritedOperationsCallTheOverridesOfTheObjectTheyAreCalledOn) {
    const std::unique_ptr<AppLocations> locations = std::make_unique<CustomResources>();
    EXPECT_EQ(locations->GetPathToFontConfigFile().string(), "/custom/resources/fonts.conf");
    EXPECT_EQ(locations->GetPathToExecutable("tool").string(), "/custom/bin/tool");
    // With no override of its own, this answer has to come from the overridden executables folder.
    EXPECT_EQ(locations->GetPathToLibraries().string(), "/custom/bin");
}

TEST(Interface, DynamicCastFindsEachLayoutClassThroughTheInterface) {
    const AppLocationsMacWithoutFixup withoutFixup;
    const AppLocations& asInterface = withoutFixup;
    EXPECT_NE(dynamic_cast<const AppLocationsMac*>(&asInterface), nullptr);
    EXPECT_NE(dynamic_cast<const AppLocationsMacWithoutFixup*>(&asInterface), nullptr);
    EXPECT_EQ(dynamic_cast<const AppLocationsMacWithoutBundle*>(&asInterface), nullptr);
    const CustomResources custom;
    // Converting to the interface first makes this a run-time downcast; from a CustomResources
    // pointer it would be an upcast settled at compile time.
    EXPECT_NE(dynamic_cast<const AppLocationsMacWithoutBundle*>(
                  static_cast<const AppLocations*>(&custom)),
              nullptr);
}

TEST(Interface, TheBundleLibrariesPathIsTheLoaderFormWhateverTheExecutable) {
    // The macOS loader expands @executable_path itself, so the expected answer is fixed text, not
    // a resolved folder.
    EXPECT_EQ(AppLocationsMac().GetPathToLibraries().string(), "@executable_path/../Frameworks/");
}

}  // namespace

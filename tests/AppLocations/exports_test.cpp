// The dynamic sections of the built libraries: everything callers use is exported, nothing else
// is, and nothing beyond the C and C++ runtime is needed.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/Process.h"

namespace {

std::vector<std::string> ExportedSymbols(const std::string& library) {
    const zeltest::ProcessResult run =
        zeltest::Run(ZEL_TEST_NM, {"-D", "--defined-only", "--format=posix", "-C", library});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // "name type value [size]", where a demangled name may hold spaces.
    const std::regex entry("^(.*) [A-Za-z] [0-9a-f]+( [0-9a-f]+)?$");
    std::vector<std::string> names;
    std::istringstream lines(run.out);
    std::string line;
    std::smatch match;
    while (std::getline(lines, line)) {
        if (std::regex_match(line, match, entry)) names.push_back(match[1]);
    }
    return names;
}

bool IsOurs(const std::string& name) {
    static const std::regex ours(
        "^((typeinfo|typeinfo name|vtable|VTT|construction vtable) for )?Tavrin::.*");
    static const std::regex internal("Tavrin::Core::(platform|internal)::|anonymous namespace");
    return std::regex_match(name, ours) && !std::regex_search(name, internal);
}

void ExpectExports(const std::string& library, const std::vector<std::string>& required) {
    const std::vector<std::string> names = ExportedSymbols(library);
    ASSERT_FALSE(names.empty()) << library;
    for (const std::string& name : names) EXPECT_TRUE(IsOurs(name)) << "also exported: " << name;
    for (const std::string& prefix : required) {
        bool found = false;
        for (const std::string& name : names) found = found || name.rfind(prefix, 0) == 0;
        EXPECT_TRUE(found) << "not exported: " << prefix;
    }
}

TEST(Exports, AppLocationsExportsItsInterfaceAndNothingElse) {
    std::vector<std::string> required = {
        "Tavrin::Core::AppLocations::SelectLocations()",
        "Tavrin::Core::AppLocationsMac::GetCurrentExecutableDirectory()",
        "Tavrin::Core::AppLocationsMac::CanonicalPreferredPath(Tavrin::ioPath const&)",
        "Tavrin::Core::AppLocationsMacWithoutBundle::IsUnBundled()",
        "Tavrin::Core::AppLocationsMacWithoutFixup::IsApplicationBuildWithoutFixup()",
        "Tavrin::Core::AppLocationsMac::GetPathToFontConfigFile() const",
        "Tavrin::Core::AppLocationsMac::GetPathToExecutable(Tavrin::ioPath const&) const",
        "Tavrin::Core::AppLocationsMac::GetExecutableName(std::",
    };
    for (const char* cls : {"AppLocations", "AppLocationsMac", "AppLocationsMacWithoutFixup",
                            "AppLocationsMacWithoutBundle"}) {
        const std::string name = std::string("Tavrin::Core::") + cls;
        required.push_back("typeinfo for " + name);
        required.push_back("vtable for " + name);
        required.push_back(name + "::~" + cls + "()");
    }
    for (const char* cls :
         {"AppLocationsMac", "AppLocationsMacWithoutFixup", "AppLocationsMacWithoutBundle"}) {
        for (const char* operation :
             {"GetPathToResources", "GetPathToExecutables", "GetPathToLibraries"}) {
            required.push_back(std::string("Tavrin::Core::") + cls + "::" + operation + "() const");
        }
    }
    ExpectExports(ZEL_TEST_APPLOCATIONS_LIB, required);
}

TEST(Exports, FilesystemExportsThePathTypeAndNothingElse) {
    ExpectExports(ZEL_TEST_FILESYSTEM_LIB,
                  {
                      "Tavrin::ioPath::ioPath(char const*)",
                      "Tavrin::ioPath::ioPath(std::",
                      "Tavrin::ioPath::operator/(Tavrin::ioPath const&) const",
                      "Tavrin::ioPath::parent_path() const",
                      "Tavrin::ioPath::canonical_path() const",
                      "Tavrin::ioPath::make_preferred()",
                      "Tavrin::ioPath::exists(Tavrin::ioPath const&)",
                      "Tavrin::ioPath::exists(Tavrin::ioPath const&, std::error_code&)",
                      "Tavrin::operator<<(std::",
                  });
}

TEST(Exports, TheLibrariesAndTheProbeNeedNoBoostAtRunTime) {
    const std::regex needed(R"(\(NEEDED\)\s+Shared library: \[(.*)\])");
    for (const char* binary :
         {ZEL_TEST_APPLOCATIONS_LIB, ZEL_TEST_FILESYSTEM_LIB, ZEL_TEST_PROBE}) {
        const zeltest::ProcessResult run = zeltest::Run(ZEL_TEST_READELF, {"-d", binary});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::vector<std::string> libraries;
        for (std::sregex_iterator it(run.out.begin(), run.out.end(), needed), end; it != end;
             ++it) {
            libraries.push_back((*it)[1]);
        }
        EXPECT_FALSE(libraries.empty()) << binary;
        for (const std::string& library : libraries) {
            EXPECT_EQ(library.find("boost"), std::string::npos) << binary << " needs " << library;
        }
    }
}

}  // namespace

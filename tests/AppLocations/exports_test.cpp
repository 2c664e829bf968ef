// The dynamic sections of the built libraries: everything callers use is exported, nothing else
// is, and nothing beyond the C and C++ runtime is needed.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/Process.h"

namespace {

// Reads the dynamic symbol table through nm, leaving out undefined symbols, which are imports. The
// names come back demangled and in nm's order, and may repeat. A failed run is recorded with
// EXPECT, since ASSERT cannot be used in a function that returns a value, so callers check for an
// empty list themselves.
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
        // The greedy first group keeps the spaces inside a name: "Tavrin::ioPath::parent_path()
        // const T 1a2b 3c" yields everything before " T". Lines of another shape are dropped. The
        // match points into `line`, so the name is copied out before the next getline overwrites
        // it.
        if (std::regex_match(line, match, entry)) names.push_back(match[1]);
    }
    return names;
}

// The first pattern must cover the whole name, while the second may be found anywhere in it. So
// "vtable for Tavrin::Core::AppLocations" passes, but a public function with a parameter type from
// the internal namespace does not.
bool IsOurs(const std::string& name) {
    static const std::regex ours(
        "^((typeinfo|typeinfo name|vtable|VTT|construction vtable) for )?Tavrin::.*");
    static const std::regex internal("Tavrin::Core::(platform|internal)::|anonymous namespace");
    return std::regex_match(name, ours) && !std::regex_search(name, internal);
}

// Checks both directions: no exported name is foreign, and each required prefix begins at least
// one exported name. Further names under Tavrin are accepted here, unlike in the exact comparison
// made for AppLocations.
void ExpectExports(const std::string& library, const std::vector<std::string>& required) {
    const std::vector<std::string> names = ExportedSymbols(library);
    ASSERT_FALSE(names.empty()) << library;
    for (const std::string& name : names) EXPECT_TRUE(IsOurs(name)) << "also exported: " << name;
    for (const std::string& prefix : required) {
        bool found = false;
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        for (const std::string& name : names) found = found || name.rfind(prefix, 0) == 0;
        EXPECT_TRUE(found) << "not exported: " << prefix;
    }
}

// What callers link to, as nm -DC prints it: these names and no others, apart from the
// destructors and the type-information parts that the compiler emits with every class.
const char* const kAppLocationsInterface[] = {
    "Tavrin::Core::AppLocations::GetLocations()",
    "Tavrin::Core::AppLocationsMac::GetCurrentExecutableDirectory()",
    "Tavrin::Core::AppLocationsMac::CanonicalPreferredPath(Tavrin::ioPath const&)",
    "Tavrin::Core::AppLocationsMacWithoutBundle::IsUnBundled()",
    "Tavrin::Core::AppLocationsMacWithoutFixup::IsApplicationBuildWithoutFixup()",
    "typeinfo for Tavrin::Core::AppLocations",
    "vtable for Tavrin::Core::AppLocations",
    "typeinfo for Tavrin::Core::AppLocationsMac",
    "vtable for Tavrin::Core::AppLocationsMac",
    "typeinfo for Tavrin::Core::AppLocationsMacWithoutFixup",
    "vtable for Tavrin::Core::AppLocationsMacWithoutFixup",
    "typeinfo for Tavrin::Core::AppLocationsMacWithoutBundle",
    "vtable for Tavrin::Core::AppLocationsMacWithoutBundle",
    "Tavrin::Core::AppLocationsMac::GetPathToResources() const",
    "Tavrin::Core::AppLocationsMac::GetPathToFontConfigFile() const",
    "Tavrin::Core::AppLocationsMac::GetPathToExecutables() const",
    "Tavrin::Core::AppLocationsMac::GetPathToExecutable(Tavrin::ioPath const&) const",
    "Tavrin::Core::AppLocationsMac::GetPathToLibraries() const",
    ("Tavrin::Core::AppLocationsMac::GetExecutableName(std::__cxx11::basic_string<char, "
     "std::char_traits<char>, std::allocator<char> > const&) const"),
    "Tavrin::Core::AppLocationsMacWithoutFixup::GetPathToResources() const",
    "Tavrin::Core::AppLocationsMacWithoutFixup::GetPathToExecutables() const",
    "Tavrin::Core::AppLocationsMacWithoutFixup::GetPathToLibraries() const",
    "Tavrin::Core::AppLocationsMacWithoutBundle::GetPathToResources() const",
    "Tavrin::Core::AppLocationsMacWithoutBundle::GetPathToExecutables() const",
    "Tavrin::Core::AppLocationsMacWithoutBundle::GetPathToLibraries() const",
};

TEST(Exports, AppLocationsExportsExactlyItsInterface) {
    const std::vector<std::string> names = ExportedSymbols(ZEL_TEST_APPLOCATIONS_LIB);
    ASSERT_FALSE(names.empty());
    // "typeinfo for" and "vtable for" are deliberately not matched: those names stay in the
    // comparison and must be listed in the interface. Destructors, "typeinfo name for" and the
    // others matched here are left out of it.
    static const std::regex emittedWithClasses(
        "^((non-)?virtual thunk to )?Tavrin::Core::\\w+::~\\w+\\(\\)$|"
        "^(typeinfo name|VTT|construction vtable) for .*");
    // A set, because distinct symbols can demangle to the same text.
    std::set<std::string> exported;
    for (const std::string& name : names) {
        EXPECT_TRUE(IsOurs(name)) << "also exported: " << name;
        if (!std::regex_match(name, emittedWithClasses)) exported.insert(name);
    }
    const std::set<std::string> interface(std::begin(kAppLocationsInterface),
                                          std::end(kAppLocationsInterface));
    // The two loops together prove the sets equal, and name the symbol at fault in either
    // direction.
    for (const std::string& name : interface)
        EXPECT_EQ(exported.count(name), 1u) << "missing: " << name;
    for (const std::string& name : exported) {
        EXPECT_EQ(interface.count(name), 1u) << "exported beyond the interface: " << name;
    }
}

// The entry point is found by name at run time too, as a plugin host would look it up.
TEST(Exports, GetLocationsIsFoundByDlsym) {
    // RTLD_NOW makes an unresolved function fail here, with dlerror to explain it, and not at a
    // later call.
    void* library = dlopen(ZEL_TEST_APPLOCATIONS_LIB, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    // dlsym knows only mangled names. The numbers are the lengths of the parts that follow, as in
    // 6Tavrin, and the final "v" means no parameters, so renaming a part or adding a parameter
    // changes this string.
    EXPECT_NE(dlsym(library, "_ZN6Tavrin4Core12AppLocations12GetLocationsEv"), nullptr);
    dlclose(library);
}

// The entries are prefixes, cut after "std::" where the standard library's full type names would
// follow. The one-argument `exists` keeps its closing parenthesis, so the overload taking an
// error_code cannot satisfy it.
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
        // The iterator refers to run.out and does not copy it, so `run` must outlive the loop. The
        // captured group is the text between the brackets: "[libc.so.6]" gives "libc.so.6".
        for (std::sregex_iterator it(run.out.begin(), run.out.end(), needed), end; it != end;
             ++it) {
            libraries.push_back((*it)[1]);
        }
        // Without this check, readelf output that the pattern fails to match would leave the loop
        // below with nothing to test, and the test would pass.
        EXPECT_FALSE(libraries.empty()) << binary;
        for (const std::string& library : libraries) {
            EXPECT_EQ(library.find("boost"), std::string::npos) << binary << " needs " << library;
        }
    }
}

}  // namespace

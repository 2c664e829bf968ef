// The layout that the library selects, seen from the probe started in real layouts on disk,
// with the entries that decided it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/AppLayout.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using zeltest::Shape;

Shape With(Shape shape, std::vector<std::string> folders, std::vector<std::string> files) {
    shape.folders.insert(shape.folders.end(), folders.begin(), folders.end());
    shape.files.insert(shape.files.end(), files.begin(), files.end());
    return shape;
}

// `shape` with a symbolic link at `entry` that points to itself.
Shape WithLinkLoop(Shape shape, const std::string& entry) {
    shape.links.emplace_back(entry, fs::path(entry).filename().string());
    return shape;
}

const char* kLoop = "no: too many levels of symbolic links";

struct SelectionCase {
    const char* name;
    Shape shape;
    const char* layout;
    // The explain lines; $R is the canonical root, $E the canonical executable folder.
    const char* macos;
    const char* macosFound;
    const char* resources;
    const char* resourcesFound;
    const char* marker;
    const char* markerFound;
};

const char* kMarker = "X.app/Contents/Resources/nofixup";

const SelectionCase kSelectionCases[] = {
    {"FinishedBundle", zeltest::BundleShape(), "bundle", "$E", "yes", "$R/X.app/Contents/Resources",
     "yes", "$R/X.app/Contents/Resources/nofixup", "no"},
    {"BundleWithNofixupFile", With(zeltest::BundleShape(), {}, {kMarker}), "without-fixup", "$E",
     "yes", "$R/X.app/Contents/Resources", "yes", "$R/X.app/Contents/Resources/nofixup", "yes"},
    {"BundleWithNofixupFolder", With(zeltest::BundleShape(), {kMarker}, {}), "without-fixup", "$E",
     "yes", "$R/X.app/Contents/Resources", "yes", "$R/X.app/Contents/Resources/nofixup", "yes"},
    {"BundleWithoutResources", zeltest::BundleWithoutResourcesShape(), "without-fixup", "$E", "yes",
     "$E/../Resources", "no", "not tested: no resources folder", "not tested"},
    {"DeveloperBuild", zeltest::WithoutFixupShape(), "without-fixup", "$E", "yes",
     "$E/../Resources", "no", "not tested: no resources folder", "not tested"},
    {"PlainFolder", zeltest::DeepUnbundledShape(), "unbundled", "$E/../MacOS", "no",
     "not tested: outside a bundle", "not tested", "not tested: outside a bundle", "not tested"},
    // Only the entry's name counts: a file called MacOS beside a plain folder makes a bundle.
    {"PlainFolderBesideAFileNamedMacOS", With(zeltest::DeepUnbundledShape(), {}, {"a/b/c/MacOS"}),
     "without-fixup", "$R/a/b/c/MacOS", "yes", "$E/../Resources", "no",
     "not tested: no resources folder", "not tested"},
    {"PlainFolderBesideMacOSAndResources",
     With(zeltest::DeepUnbundledShape(), {"a/b/c/MacOS", "a/b/c/Resources"}, {}), "bundle",
     "$R/a/b/c/MacOS", "yes", "$R/a/b/c/Resources", "yes", "$R/a/b/c/Resources/nofixup", "no"},
    // An entry that cannot be reached counts as absent, and the selection still answers.
    {"MacOSIsALinkLoop", WithLinkLoop(zeltest::DeepUnbundledShape(), "a/b/c/MacOS"), "unbundled",
     "$E/../MacOS", kLoop, "not tested: outside a bundle", "not tested",
     "not tested: outside a bundle", "not tested"},
    {"ResourcesIsALinkLoop",
     WithLinkLoop(zeltest::BundleWithoutResourcesShape(), "X.app/Contents/Resources"),
     "without-fixup", "$E", "yes", "$E/../Resources", kLoop, "not tested: no resources folder",
     "not tested"},
    // A file where the folder should be: a resources entry, and the marker cannot be in it.
    {"ResourcesIsAFile",
     With(zeltest::BundleWithoutResourcesShape(), {}, {"X.app/Contents/Resources"}), "bundle", "$E",
     "yes", "$R/X.app/Contents/Resources", "yes", "$R/X.app/Contents/Resources/nofixup",
     "no: not a directory"},
    {"NofixupIsALinkLoop", WithLinkLoop(zeltest::BundleShape(), kMarker), "bundle", "$E", "yes",
     "$R/X.app/Contents/Resources", "yes", "$R/X.app/Contents/Resources/nofixup", kLoop},
};

class Selection : public testing::TestWithParam<SelectionCase> {};

TEST_P(Selection, PicksTheLayoutFromTheEntriesOnDisk) {
    const SelectionCase& c = GetParam();
    zeltest::TempDir dir;
    const fs::path exe = zeltest::LayOut(dir.path(), c.shape);
    const std::string root = dir.path().string();
    const std::string exeDir = exe.parent_path().string();
    const auto expand = [&](const char* text) { return zeltest::Expand(text, root, exeDir); };

    const zeltest::ProcessResult run = zeltest::Run(exe, {"--explain"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto answers = zeltest::ParseKeyValues(run.out);
    EXPECT_EQ(answers["layout"], c.layout);
    const std::map<std::string, std::string> expected = {
        {"explain.macos_entry", expand(c.macos)},
        {"explain.macos_entry_found", c.macosFound},
        {"explain.resources", expand(c.resources)},
        {"explain.resources_found", c.resourcesFound},
        {"explain.nofixup_marker", expand(c.marker)},
        {"explain.nofixup_marker_found", c.markerFound},
    };
    std::map<std::string, std::string> explained;
    for (const auto& [key, value] : answers) {
        if (key.rfind("explain.", 0) == 0) explained[key] = value;
    }
    EXPECT_EQ(explained, expected);

    // The selected object answers like the class of that layout asked directly.
    const auto direct = zeltest::Run(exe, {"--layout", c.layout});
    ASSERT_EQ(direct.exitCode, 0) << direct.err;
    for (const auto& [key, value] : zeltest::ParseKeyValues(direct.out)) {
        EXPECT_EQ(answers[key], value) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(OnDisk, Selection, testing::ValuesIn(kSelectionCases),
                         [](const auto& info) { return info.param.name; });

// A user who may not search the resources folder cannot tell whether the marker is there: it
// counts as absent, and the process still gets an answer on every call.
TEST(Selection, AnUnprivilegedUserWhoCannotSearchTheResourcesFolderStillGetsALayout) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to drop to an unprivileged user with setpriv";
    if (std::string(ZEL_TEST_SETPRIV).empty()) GTEST_SKIP() << "setpriv is not installed";
    zeltest::TempDir dir;
    const fs::path exe = zeltest::LayOut(dir.path(), zeltest::BundleShape());
    const fs::path resources = dir.path() / "X.app/Contents/Resources";
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    fs::permissions(resources, fs::perms::owner_read | fs::perms::owner_write);

    const zeltest::ProcessResult run = zeltest::Run(
        ZEL_TEST_SETPRIV,
        {"--reuid=65534", "--regid=65534", "--clear-groups", exe.string(), "--explain"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto answers = zeltest::ParseKeyValues(run.out);
    EXPECT_EQ(answers["layout"], "bundle");
    EXPECT_EQ(answers["resources"], resources.string());
    EXPECT_EQ(answers["explain.resources_found"], "yes");
    EXPECT_EQ(answers["explain.nofixup_marker_found"], "no: permission denied");
}

// Which paths a process asked the file system about, from strace's record of it.
std::string FilePathsAsked(const fs::path& exe, const fs::path& traceFile) {
    // LeakSanitizer, where it is built in, cannot run under ptrace.
    const zeltest::ProcessResult run =
        zeltest::Run(ZEL_TEST_STRACE, {"-f", "-qq", "-E", "ASAN_OPTIONS=detect_leaks=0", "-e",
                                       "trace=%file", "-o", traceFile.string(), exe.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::ifstream in(traceFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Selection, OutsideABundleTheResourcesFolderIsNeverLookedFor) {
    if (std::string(ZEL_TEST_STRACE).empty()) GTEST_SKIP() << "strace is not installed";
    if (zeltest::Run(ZEL_TEST_STRACE, {"-o", "/dev/null", "/bin/true"}).exitCode != 0) {
        GTEST_SKIP() << "strace cannot trace here (ptrace is not allowed)";
    }
    zeltest::TempDir dir;
    const fs::path bundle = zeltest::LayOut(dir.path() / "bundle", zeltest::BundleShape());
    // The trace does show the test where it is run.
    const std::string bundleTrace = FilePathsAsked(bundle, dir.path() / "bundle.trace");
    ASSERT_NE(bundleTrace.find("Contents/Resources/nofixup"), std::string::npos) << bundleTrace;

    const fs::path plain = zeltest::LayOut(dir.path() / "plain", zeltest::DeepUnbundledShape());
    const std::string plainTrace = FilePathsAsked(plain, dir.path() / "plain.trace");
    ASSERT_NE(plainTrace.find("/MacOS"), std::string::npos) << plainTrace;
    EXPECT_EQ(plainTrace.find("Resources"), std::string::npos) << plainTrace;
    EXPECT_EQ(plainTrace.find("nofixup"), std::string::npos) << plainTrace;
}

// A process decides once: entries added or removed later change nothing, also for a module that
// asks for the first time after the change, nor for the two tests asked on their own. Built from
// the static archives, that module holds a copy of its own, which decides when it first asks.
struct ChangeCase {
    const char* name;
    Shape shape;
    const char* action;  // for the helper: create-file or remove
    const char* entry;   // relative to the root
    const char* layout;
    const char* unbundled;     // IsUnBundled(): yes or no
    const char* withoutFixup;  // IsApplicationBuildWithoutFixup()
    const char* layoutAfter;   // the layout as laid out after the change
};

const ChangeCase kChangeCases[] = {
    {"MarkerAdded", zeltest::BundleShape(), "create-file", kMarker, "bundle", "no", "no",
     "without-fixup"},
    {"MarkerRemoved", With(zeltest::BundleShape(), {}, {kMarker}), "remove", kMarker,
     "without-fixup", "no", "yes", "bundle"},
    {"ResourcesRemoved", zeltest::BundleShape(), "remove", "X.app/Contents/Resources", "bundle",
     "no", "no", "without-fixup"},
    {"MacOSAdded", zeltest::DeepUnbundledShape(), "create-file", "a/b/c/MacOS", "unbundled", "yes",
     "yes", "without-fixup"},
};

class DecidedOnce : public testing::TestWithParam<ChangeCase> {};

TEST_P(DecidedOnce, ChangesOnDiskAfterTheFirstCallChangeNothing) {
    const ChangeCase& c = GetParam();
    zeltest::TempDir dir;
    const fs::path exe = zeltest::LayOut(dir.path(), c.shape, ZEL_TEST_RESELECT_AFTER_CHANGE);
    const auto run = zeltest::Run(exe, {c.action, (dir.path() / c.entry).string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string layout(c.layout);
    const std::string unbundled(c.unbundled);
    const std::string withoutFixup(c.withoutFixup);
    const bool ownCopy = ZEL_TEST_STATIC_BUILD;
    EXPECT_EQ(run.out, "before: " + layout + "\nafter: " + layout +
                           "\nother module: " + (ownCopy ? c.layoutAfter : layout) +
                           "\nsame object: " + (ownCopy ? "no" : "yes") +
                           "\nIsUnBundled: " + unbundled + ", then " + unbundled +
                           "\nIsApplicationBuildWithoutFixup: " + withoutFixup + ", then " +
                           withoutFixup + "\n");
}

INSTANTIATE_TEST_SUITE_P(OnDisk, DecidedOnce, testing::ValuesIn(kChangeCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace

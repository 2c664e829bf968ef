// The probe, copied into real layouts on disk and started as a real process, reports the
// answers that each layout class must give from there.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/AppLayout.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using zeltest::Shape;

// Bytes that are not text, and a space, in the name asked about.
const std::string kOddName = "tool \xff\x01name";

struct AnswerCase {
    const char* name;
    Shape (*shape)();
    const char* layout;  // the probe's --layout
    // Expected answers; $R is the canonical root, $E the canonical executable folder.
    const char* resources;
    const char* executables;
    const char* libraries;
};

Shape DeepUnbundledWithoutBin() {
    Shape shape = zeltest::DeepUnbundledShape();
    shape.folders.clear();
    return shape;
}

const AnswerCase kAnswerCases[] = {
    {"BundleAsBundle", zeltest::BundleShape, "bundle", "$R/X.app/Contents/Resources", "$E",
     "@executable_path/../Frameworks/"},
    {"BundleAsWithoutFixup", zeltest::BundleShape, "without-fixup", "$E/../../../bin", "$R", "$R"},
    {"BundleAsUnbundled", zeltest::BundleShape, "unbundled", "$E/bin", "$E", "$E"},
    {"BundleWithoutResourcesAsBundle", zeltest::BundleWithoutResourcesShape, "bundle",
     "$E/../Resources", "$E", "@executable_path/../Frameworks/"},
    {"WithoutFixupAsBundle", zeltest::WithoutFixupShape, "bundle", "$E/../Resources", "$E",
     "@executable_path/../Frameworks/"},
    {"WithoutFixupAsWithoutFixup", zeltest::WithoutFixupShape, "without-fixup", "$R/bin", "$R",
     "$R"},
    {"WithoutFixupAsUnbundled", zeltest::WithoutFixupShape, "unbundled", "$E/bin", "$E", "$E"},
    {"UnbundledAsBundle", zeltest::DeepUnbundledShape, "bundle", "$E/../Resources", "$E",
     "@executable_path/../Frameworks/"},
    {"UnbundledAsWithoutFixup", zeltest::DeepUnbundledShape, "without-fixup", "$E/../../../bin",
     "$R/a", "$R/a"},
    {"UnbundledAsUnbundled", zeltest::DeepUnbundledShape, "unbundled", "$R/a/b/c/D/bin", "$E",
     "$E"},
    {"UnbundledWithoutBinAsUnbundled", DeepUnbundledWithoutBin, "unbundled", "$E/bin", "$E", "$E"},
};

class LayoutAnswers : public testing::TestWithParam<AnswerCase> {};

TEST_P(LayoutAnswers, EveryAnswerMatchesTheLayout) {
    const AnswerCase& c = GetParam();
    zeltest::TempDir dir;
    const fs::path exe = zeltest::LayOut(dir.path(), c.shape());
    const std::string root = dir.path().string();
    const std::string exeDir = exe.parent_path().string();

    const zeltest::ProcessResult run =
        zeltest::Run(exe, {"--layout", c.layout, "--name", kOddName});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string resources = zeltest::Expand(c.resources, root, exeDir);
    const std::string executables = zeltest::Expand(c.executables, root, exeDir);
    const std::map<std::string, std::string> expected = {
        {"layout", c.layout},
        {"executable_directory", exeDir},
        {"resources", resources},
        {"font_config_file", resources + "/fonts.conf"},
        {"executables", executables},
        {"executable", executables + "/" + kOddName},
        {"libraries", zeltest::Expand(c.libraries, root, exeDir)},
        {"executable_name", kOddName},
    };
    EXPECT_EQ(zeltest::ParseKeyValues(run.out), expected);
}

INSTANTIATE_TEST_SUITE_P(OnDisk, LayoutAnswers, testing::ValuesIn(kAnswerCases),
                         [](const auto& info) { return info.param.name; });

// How the process was started changes the path it was started by, never the folder it
// belongs to beyond what the path says: the folder is taken before links are resolved.
struct StartCase {
    const char* name;
    // Prepares the start in a bundle under `root` whose executable is `exe`; returns the
    // program as passed to exec, and sets the working folder and the expected folder.
    std::string (*prepare)(const fs::path& root, const fs::path& exe, fs::path& workingDir,
                           fs::path& expected);
};

const StartCase kStartCases[] = {
    {"AbsolutePath",
     [](const fs::path&, const fs::path& exe, fs::path&, fs::path& expected) {
         expected = exe.parent_path();
         return exe.string();
     }},
    {"RelativePathFromWorkingFolder",
     [](const fs::path& root, const fs::path& exe, fs::path& workingDir, fs::path& expected) {
         workingDir = root;
         expected = exe.parent_path();
         return std::string("X.app/Contents/MacOS/app");
     }},
    {"DotSlashFromOwnFolder",
     [](const fs::path&, const fs::path& exe, fs::path& workingDir, fs::path& expected) {
         workingDir = expected = exe.parent_path();
         return std::string("./app");
     }},
    {"BareNameFromOwnFolder",
     [](const fs::path&, const fs::path& exe, fs::path& workingDir, fs::path& expected) {
         workingDir = expected = exe.parent_path();
         return std::string("app");
     }},
    {"SymbolicLinkInAnotherFolder",
     [](const fs::path& root, const fs::path& exe, fs::path&, fs::path& expected) {
         expected = root / "elsewhere";
         fs::create_directory(expected);
         fs::create_symlink(exe, expected / "linked-app");
         return (expected / "linked-app").string();
     }},
    {"RelativeSymbolicLinkStartedByRelativePath",
     [](const fs::path& root, const fs::path&, fs::path& workingDir, fs::path& expected) {
         expected = root / "elsewhere";
         fs::create_directory(expected);
         fs::create_symlink("../X.app/Contents/MacOS/app", expected / "linked-app");
         workingDir = root;
         return std::string("elsewhere/linked-app");
     }},
    {"ThroughAFolderThatIsALink",
     [](const fs::path& root, const fs::path& exe, fs::path&, fs::path& expected) {
         fs::create_directory_symlink(root / "X.app/Contents", root / "Shortcut");
         expected = exe.parent_path();
         return (root / "Shortcut/MacOS/app").string();
     }},
    {"DotDotInThePath",
     [](const fs::path& root, const fs::path& exe, fs::path&, fs::path& expected) {
         expected = exe.parent_path();
         return (root / "X.app/Contents/Resources/../MacOS/app").string();
     }},
    {"DotDotAfterAFolderLink",
     [](const fs::path& root, const fs::path& exe, fs::path&, fs::path& expected) {
         // ".." applies to where the link leads, not to the folder that holds the link.
         fs::create_directory(root / "elsewhere");
         fs::create_directory_symlink(root / "X.app/Contents/Resources", root / "elsewhere/res");
         expected = exe.parent_path();
         return (root / "elsewhere/res/../MacOS/app").string();
     }},
    {"DotDotAfterAFolderLinkToALinkWhereThePathReadsAsTheProgram",
     [](const fs::path& root, const fs::path& exe, fs::path&, fs::path& expected) {
         // Read without the file system, the path names the program; the kernel goes through
         // "b" to other/inner, up to other, and there meets a link to the program.
         fs::create_directories(root / "other/inner");
         fs::create_directory_symlink(root / "other/inner", root / "b");
         expected = root / "other/X.app/Contents/MacOS";
         fs::create_directories(expected);
         fs::create_symlink(exe, expected / "app");
         return (root / "b/../X.app/Contents/MacOS/app").string();
     }},
};

class StartedFrom : public testing::TestWithParam<StartCase> {};

TEST_P(StartedFrom, ExecutableDirectoryIsTheCanonicalFolderOfTheStartedPath) {
    zeltest::TempDir dir;
    const fs::path exe = zeltest::LayOut(dir.path(), zeltest::BundleShape());
    fs::path workingDir;
    fs::path expected;
    const std::string program = GetParam().prepare(dir.path(), exe, workingDir, expected);

    const zeltest::ProcessResult run =
        zeltest::Run(program, {"--layout", "bundle"}, workingDir.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto answers = zeltest::ParseKeyValues(run.out);
    EXPECT_EQ(answers.at("executable_directory"), expected.string());
    EXPECT_EQ(answers.at("executables"), expected.string());
}

INSTANTIATE_TEST_SUITE_P(OnDisk, StartedFrom, testing::ValuesIn(kStartCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace

// The macOS executable-path query (AppLocations/platform/ExecutablePath_macos.cpp), compiled for
// this machine against a double of _NSGetExecutablePath, issetugid, proc_pidpath and statfs,
// started the ways the Linux query is: the folder it finds, beside the one the Linux query finds
// for the same start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/AppLayout.h"
#include "support/Emulated.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// D/app, a link L/app to it, a link LinkToD to its folder and another file O/app.
const zeltest::Shape kStarts{"D", "D", {}, {"O/app"}, {{"L/app", "../D/app"}, {"LinkToD", "D"}}};

struct QueryCase {
    const char* name;
    const char*
        started;  // "$R/..." below the layout's root R, else relative to R as working folder
    std::vector<std::string> options;  // of zel-test-mac-query
    const char* folder;                // E below R, or "error: " and what the failure reports
    // What the Linux query gives for the same start, run here unless null. With raised
    // privileges, which need a set-user-ID copy, the secure-execution test starts one.
    const char* linuxFolder;
    // Started as nobody, who may search R but not the folder above it.
    bool unprivileged = false;
    const char* underQemu = nullptr;  // why qemu-user cannot show it, if it cannot
};

constexpr int kNobody = 65534;

zeltest::ProcessResult Start(const QueryCase& row, const fs::path& root,
                             const std::vector<std::string>& options) {
    const std::string rootText = root.string();
    std::vector<std::string> expanded;
    expanded.reserve(options.size());
    for (const std::string& option : options) {
        expanded.push_back(zeltest::Expand(option, rootText, ""));
    }
    const std::string started = zeltest::Expand(row.started, rootText, "");
    const std::string workingDir = started == row.started ? rootText : "";
    if (!row.unprivileged) return zeltest::Run(started, expanded, workingDir);
    // The libraries by a relative path: $ORIGIN is absolute, below the folder it may not search.
    expanded.insert(expanded.begin(), {"LD_LIBRARY_PATH=D", started});
    return zeltest::Run("/usr/bin/env", expanded, workingDir, kNobody);
}

class MacQuery : public testing::TestWithParam<QueryCase> {};

TEST_P(MacQuery, FindsTheFolderTheLinuxQueryFinds) {
    const QueryCase& row = GetParam();
    if (zeltest::kEmulated && row.underQemu != nullptr) GTEST_SKIP() << row.underQemu;
    if (row.unprivileged && geteuid() != 0) GTEST_SKIP() << "needs root, to start it as nobody";
    zeltest::TempDir dir;
    const fs::path mac = dir.path() / "mac";
    zeltest::LayOut(mac, kStarts, ZEL_TEST_MAC_QUERY);
    const zeltest::ProcessResult run = Start(row, mac, row.options);
    const std::string folder = row.folder;
    if (folder.rfind("error: ", 0) == 0) {
        EXPECT_EQ(run.exitCode, 1) << run.out;
        EXPECT_NE(run.err.find(folder.substr(7)), std::string::npos) << run.err;
    } else {
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, (mac / folder).string() + "\n");
    }

    if (row.linuxFolder == nullptr) return;
    // Under qemu-user, the Linux query's record is resolved again from the started path.
    if (zeltest::kEmulated && row.unprivileged) GTEST_SKIP() << zeltest::kQemuAnswersProcSelfExe;
    const fs::path linux = dir.path() / "linux";
    zeltest::LayOut(linux, kStarts, ZEL_TEST_ASK_AFTER_CHDIR);
    const zeltest::ProcessResult linuxRun = Start(row, linux, {"."});
    EXPECT_EQ(linuxRun.exitCode, 0) << linuxRun.err;
    EXPECT_EQ(linuxRun.out, (linux / row.linuxFolder).string() + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Starts, MacQuery,
    testing::Values(
        QueryCase{"ByItsPath", "$R/D/app", {}, "D", "D"},
        // The parent is taken before the link is resolved.
        QueryCase{"ThroughALinkInAnotherFolder", "$R/L/app", {}, "L", "L"},
        QueryCase{"ThroughALinkByARelativePath", "L/app", {}, "L", "L"},
        QueryCase{"ThroughALinkedFolderAndDotDot", "$R/L/../LinkToD/app", {}, "D", "D"},
        // The started path is taken as it was given. On Linux the link no longer names
        // the running file, and the kernel's record answers.
        QueryCase{"ThroughALinkRemovedBeforeTheQuestion",
                  "$R/L/app",
                  {"--remove", "$R/L/app"},
                  "L",
                  nullptr},
        // A descriptor's name (fdesc's /dev/fd/N, devfs's /dev/stdin) says nothing of where the
        // program lies: the kernel's path of the executable answers.
        QueryCase{"AsADescriptorsName", "$R/D/app", {"--started", "/dev/fd/0"}, "D", nullptr},
        QueryCase{"AsStandardInput", "$R/D/app", {"--started", "/dev/stdin"}, "D", nullptr},
        // Raised privileges: the kernel's path of the executable, never the folder of a
        // link that the caller chose, nor what the started path leads to by the time it
        // is asked (a link removed, or repointed at another file).
        QueryCase{"RaisedThroughALink", "$R/L/app", {"--raised"}, "D", nullptr},
        QueryCase{"RaisedThroughALinkByARelativePath", "L/app", {"--raised"}, "D", nullptr},
        QueryCase{"RaisedThroughALinkRemovedBeforeTheQuestion",
                  "$R/L/app",
                  {"--raised", "--remove", "$R/L/app"},
                  "D",
                  nullptr,
                  false,
                  zeltest::kQemuAnswersProcSelfExe},
        QueryCase{"RaisedThroughAStartedPathThatNamesAnotherFile",
                  "$R/D/app",
                  {"--raised", "--started", "$R/O/app"},
                  "D",
                  nullptr},
        // The folder cannot be resolved, and a relative one would move with the working folder.
        // Linux has the kernel's record.
        QueryCase{"ByARelativePathBelowAFolderTheUserMayNotSearch",
                  "D/app",
                  {},
                  "error: Permission denied",
                  "D",
                  true}),
    [](const auto& info) { return info.param.name; });

// A started path longer than the 4096-byte buffer: asked again with the size reported. Its
// folder is named as on Linux (the query seam test gives the same folder for the same path);
// under raised privileges the started path is not asked at all.
TEST(MacQuery, APathLongerThanTheBufferIsAskedForAgain) {
    zeltest::TempDir dir;
    fs::path folder = dir.path() / "deep";
    while (folder.string().size() <= 3800) folder /= std::string(200, 'd');
    fs::create_directories(folder);
    const fs::path program = zeltest::LayOut(dir.path(), kStarts, ZEL_TEST_MAC_QUERY);
    const std::string started = (folder / std::string(400, 'x')).string();
    ASSERT_GT(started.size(), 4096u);

    const zeltest::ProcessResult run = zeltest::Run(program.string(), {"--started", started});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, folder.string() + "\n");

    const zeltest::ProcessResult raised =
        zeltest::Run(program.string(), {"--raised", "--started", started});
    EXPECT_EQ(raised.exitCode, 0) << raised.err;
    EXPECT_EQ(raised.out, program.parent_path().string() + "\n");
}

}  // namespace

// A process started by a relative path that changes its working folder before the first
// question still gets its own folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/AppLayout.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct ChdirCase {
    const char* name;
    const char* moveTo;  // relative to the test's folder; absolute stays as it is
};

class ChangedWorkingFolder : public testing::TestWithParam<ChdirCase> {};

TEST_P(ChangedWorkingFolder, StillReportsTheFolderItWasStartedFrom) {
    zeltest::TempDir dir;
    const zeltest::Shape plain{"D", "D", {}, {}};
    const fs::path exe = zeltest::LayOut(dir.path(), plain, ZEL_TEST_ASK_AFTER_CHDIR);
    // The same relative path names another copy of the program from there.
    zeltest::LayOut(dir.path() / "decoy", plain, ZEL_TEST_ASK_AFTER_CHDIR);

    const zeltest::ProcessResult run =
        zeltest::Run("D/app", {(dir.path() / GetParam().moveTo).string()}, dir.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, exe.parent_path().string() + "\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangedWorkingFolder,
                         testing::Values(ChdirCase{"Stays", "."}, ChdirCase{"ToRoot", "/"},
                                         ChdirCase{"WhereThePathNamesAnotherCopy", "decoy"},
                                         ChdirCase{"IntoItsOwnFolder", "D"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace

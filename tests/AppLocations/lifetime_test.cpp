// Static destructors of the application may still ask, at exit.
#include <gtest/gtest.h>

#include "support/AppLayout.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

TEST(Lifetime, AnswersFromAStaticDestructorAtExitAreTheSameAsInMain) {
    zeltest::TempDir dir;
    const auto exe = zeltest::LayOut(dir.path(), zeltest::BundleShape(), ZEL_TEST_ASK_AT_EXIT);
    const zeltest::ProcessResult run = zeltest::Run(exe);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // One string, the executable's folder, a space and the resources folder, serves both phases,
    // so an answer that changed during static destruction would break the match.
    const std::string answers = exe.parent_path().string() + " " +
                                (dir.path() / "X.app/Contents/Resources").string() + "\n";
    EXPECT_EQ(run.out, "in main: " + answers + "at exit: " + answers);
    // Any message on stderr fails the test, even with exit code 0.
    EXPECT_EQ(run.err, "");
}

}  // namespace

// A plugin that asks, loaded and unloaded: nothing of it stays mapped and nothing is lost; and a
// caller compiled without guarded statics still gets one object from many first callers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/AppLayout.h"
#include "support/Emulated.h"
#include "support/Process.h"
#include "support/Sanitized.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(Unload, APluginThatAskedIsUnmappedWithTheLibrariesAfterDlclose) {
    zeltest::TempDir dir;
    const fs::path host = zeltest::LayOut(dir.path(), zeltest::BundleShape(), ZEL_TEST_LOAD_PLUGIN);
    const zeltest::ProcessResult run = zeltest::Run(host, {ZEL_TEST_PLUGIN, "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "resources: " + (dir.path() / "X.app/Contents/Resources").string() +
                           "\nstill mapped:\n");
}

TEST(Unload, TwentyLoadAndUnloadCyclesUnderValgrindLoseNothing) {
    if (zeltest::kEmulated) GTEST_SKIP() << zeltest::kValgrindUnderQemu;
    if (zeltest::kSanitized) GTEST_SKIP() << "valgrind cannot run a program built with a sanitizer";
    if (std::string(ZEL_TEST_VALGRIND).empty()) GTEST_SKIP() << "valgrind is not installed";
    zeltest::TempDir dir;
    const fs::path host = zeltest::LayOut(dir.path(), zeltest::BundleShape(), ZEL_TEST_LOAD_PLUGIN);
    const zeltest::ProcessResult run = zeltest::Run(
        ZEL_TEST_VALGRIND,
        {"--leak-check=full", "--show-leak-kinds=definite", host.string(), ZEL_TEST_PLUGIN, "20"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Only the leak summary counts: the loader's own string reads draw reports of their own here.
    const bool nothingLost =
        run.err.find("definitely lost: 0 bytes in 0 blocks") != std::string::npos ||
        run.err.find("All heap blocks were freed") != std::string::npos;
    EXPECT_TRUE(nothingLost) << run.err;
    EXPECT_NE(run.out.find("still mapped:\n"), std::string::npos) << run.out;
}

// Under ThreadSanitizer a race on the first call ends the helper with an error.
TEST(FirstCall, ACallerBuiltWithoutGuardedStaticsGetsOneObjectFromManyFirstCallers) {
    zeltest::TempDir dir;
    const fs::path exe =
        zeltest::LayOut(dir.path(), zeltest::BundleShape(), ZEL_TEST_FIRST_CALL_THREADS);
    for (int i = 0; i < 5; ++i) {
        const zeltest::ProcessResult run = zeltest::Run(exe);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, "same object\n");
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace

// A set-user-ID program started through a link that an unprivileged user placed: the link's
// folder must not become the program's folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/AppLayout.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kNobody = 65534;

TEST(SecureExecution, ExecutableFolderComesFromTheKernelNotFromTheStartedPath) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make a set-user-ID copy of a program";
    zeltest::TempDir dir;
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    const zeltest::Shape plain{"D", "D", {}, {}};
    const fs::path exe = zeltest::LayOut(dir.path(), plain, ZEL_TEST_REPORT_SECURE);
    fs::permissions(exe, fs::perms::set_uid, fs::perm_options::add);
    zeltest::MakeEntry(dir.path() / "chosen-by-caller");
    fs::create_symlink(exe, dir.path() / "chosen-by-caller/app");
    const std::string link = (dir.path() / "chosen-by-caller/app").string();

    const zeltest::ProcessResult privileged = zeltest::Run(link, {}, "", kNobody);
    ASSERT_EQ(privileged.exitCode, 0) << privileged.err;
    if (privileged.out.rfind("secure: 1\n", 0) != 0) {
        GTEST_SKIP() << "the set-user-ID bit had no effect here (a nosuid mount?): "
                     << privileged.out;
    }
    EXPECT_EQ(privileged.out, "secure: 1\n" + exe.parent_path().string() + "\n");

    // Without raised privileges the link's folder is the executable's folder, as always.
    const zeltest::ProcessResult plainRun = zeltest::Run(link);
    ASSERT_EQ(plainRun.exitCode, 0) << plainRun.err;
    EXPECT_EQ(plainRun.out, "secure: 0\n" + (dir.path() / "chosen-by-caller").string() + "\n");
}

}  // namespace

// A set-user-ID program started through a link that an unprivileged user placed: the link's
// folder must not become the program's folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/AppLayout.h"
#include "support/Emulated.h"
#include "support/Process.h"
#include "support/Sanitized.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kNobody = 65534;

// A set-user-ID copy of a program that reports its folder, D/app, and a link to it in a folder
// of the caller's choosing.
class SecureExecution : public testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) GTEST_SKIP() << "needs root to make a set-user-ID copy of a program";
        if (zeltest::kEmulated) GTEST_SKIP() << zeltest::kQemuIgnoresSetUserId;
        fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
        const zeltest::Shape plain{"D", "D", {}, {}};
        exe_ = zeltest::LayOut(dir_.path(), plain, ZEL_TEST_REPORT_SECURE);
        fs::permissions(exe_, fs::perms::set_uid, fs::perm_options::add);
        zeltest::MakeEntry(dir_.path() / "chosen-by-caller");
        link_ = (dir_.path() / "chosen-by-caller/app").string();
        fs::create_symlink(exe_, link_);
    }

    // Whether the run took the set-user-ID bit; the test is skipped where it did not.
    static bool Secure(const zeltest::ProcessResult& run) {
        return run.out.rfind("secure: 1\n", 0) == 0;
    }
    static constexpr const char* kNoEffect =
        "the set-user-ID bit had no effect here (a nosuid mount?): ";

    zeltest::TempDir dir_;
    fs::path exe_;
    std::string link_;
};

TEST_F(SecureExecution, ExecutableFolderComesFromTheKernelNotFromTheStartedPath) {
    const zeltest::ProcessResult privileged = zeltest::Run(link_, {}, "", kNobody);
    ASSERT_EQ(privileged.exitCode, 0) << privileged.err;
    if (!Secure(privileged)) GTEST_SKIP() << kNoEffect << privileged.out;
    EXPECT_EQ(privileged.out, "secure: 1\n" + exe_.parent_path().string() + "\n");

    // Without raised privileges the link's folder is the executable's folder, as always.
    const zeltest::ProcessResult plainRun = zeltest::Run(link_);
    ASSERT_EQ(plainRun.exitCode, 0) << plainRun.err;
    EXPECT_EQ(plainRun.out, "secure: 0\n" + (dir_.path() / "chosen-by-caller").string() + "\n");
}

// With no /proc to read the kernel's record from, the started path is all there is, and the
// caller chose it: the question fails.
TEST_F(SecureExecution, WithoutProcTheQuestionFails) {
    constexpr const char* kUnshare = "/usr/bin/unshare";
    if (!fs::exists(kUnshare)) GTEST_SKIP() << kUnshare << " is not installed";
    if (std::string(ZEL_TEST_SETPRIV).empty()) GTEST_SKIP() << "setpriv is not installed";
    if (zeltest::kAddressSanitized) {
        GTEST_SKIP() << "AddressSanitizer without /proc takes the unwinding of the error thrown "
                        "for a use of the stack after its scope";
    }
    // In a chroot whose / is no mount point, unshare cannot make the new namespace's mounts
    // private, and fails before the program runs.
    const zeltest::ProcessResult probe =
        zeltest::Run(kUnshare, {"--mount", "--propagation", "private", "/bin/true"});
    if (probe.exitCode != 0) {
        GTEST_SKIP() << "unshare cannot make a mount namespace here: " << probe.err;
    }
    const zeltest::ProcessResult run =
        zeltest::Run(kUnshare, {"--mount", "--propagation", "private", "/bin/sh", "-c",
                                "mount -t tmpfs none /proc || exit 77; exec \"$1\" --reuid=65534 "
                                "--regid=65534 --clear-groups \"$2\"",
                                "sh", ZEL_TEST_SETPRIV, link_});
    if (run.exitCode == 77) GTEST_SKIP() << "cannot hide /proc here: " << run.err;
    if (!Secure(run)) GTEST_SKIP() << kNoEffect << run.out << run.err;
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_EQ(run.out, "secure: 1\n");
    EXPECT_NE(run.err.find("/proc/self/exe"), std::string::npos) << run.err;
}

}  // namespace

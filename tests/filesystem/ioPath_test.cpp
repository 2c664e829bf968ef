/*
 * Checks the path type in three stages: text operations against tables of literals, resolution and
 * existence against a small tree of folders and links, and canonical form in a working folder
 * whose mount is gone. The tree is staged anew for each test that uses it, and the expected
 * answers are built from its root, so they hold only while the root's own path contains no links.
 * The mount case runs in a forked child, which reports through its exit status alone; the parent
 * turns that status into a pass, a skip or a failure.
 */
#include "Zel/filesystem/ioPath.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Tavrin::ioPath;

struct JoinCase {
    const char* left;
    const char* right;
    const char* joined;
};

class Join : public testing::TestWithParam<JoinCase> {};

TEST_P(Join, AppendsTheRightOperandAsFurtherComponents) {
    const JoinCase& c = GetParam();
    EXPECT_EQ((ioPath(c.left) / c.right).string(), c.joined);
}

// Two rows differ from std::filesystem::path, where an absolute right operand replaces the left
// ("/a" / "/b" is "/b") and an empty one adds a separator ("/a" / "" is "/a/").
INSTANTIATE_TEST_SUITE_P(
    Cases, Join,
    testing::Values(JoinCase{"/a", "b", "/a/b"}, JoinCase{"/a/", "b", "/a/b"},  // one separator
                    JoinCase{"/a", "/b", "/a/b"},  // absolute is appended
                    JoinCase{"/a/b", "..", "/a/b/.."}, JoinCase{"/a/b/..", "..", "/a/b/../.."},
                    JoinCase{"/a", "b/", "/a/b/"},  // trailing slash kept
                    JoinCase{"a", "b/c", "a/b/c"}, JoinCase{"", "b", "b"}, JoinCase{"/a", "", "/a"},
                    JoinCase{"/x\xff", "\xfe", "/x\xff/\xfe"}));

struct ParentCase {
    const char* path;
    const char* parent;
};

class Parent : public testing::TestWithParam<ParentCase> {};

TEST_P(Parent, DropsTheLastComponent) {
    EXPECT_EQ(ioPath(GetParam().path).parent_path().string(), GetParam().parent);
}

// A trailing slash counts as an empty last component, so "/a/b/" loses just the slash. Dot-dot is
// not collapsed: "/a/../b" gives "/a/..", not "/".
INSTANTIATE_TEST_SUITE_P(Cases, Parent,
                         testing::Values(ParentCase{"/a/b/c", "/a/b"}, ParentCase{"/a/b/", "/a/b"},
                                         ParentCase{"/a/../b", "/a/.."}, ParentCase{"/a", "/"},
                                         ParentCase{"a/b", "a"}, ParentCase{"b", ""}));

TEST(IoPathText, KeepsTheTextAsGiven) {
    for (const char* text :
         {"@executable_path/../Frameworks/", "..", "Resources", "a//b/./c/", "/a b/\xff\x01"}) {
        const ioPath path(text);
        EXPECT_EQ(path.string(), text);
        EXPECT_STREQ(path.c_str(), text);
        EXPECT_EQ(ioPath(std::string(text)), path);
        std::ostringstream written;
        // The text is written bare, whereas std::filesystem::path puts quotes around it when
        // streamed.
        written << path;
        EXPECT_EQ(written.str(), text);
    }
    // Equality compares text, so two spellings of one folder are different values.
    EXPECT_NE(ioPath("/a"), ioPath("/a/"));
}

TEST(IoPathText, MakePreferredKeepsPosixSeparatorsAndReturnsTheSameValue) {
    ioPath path("/a/b/../c/");
    ioPath& result = path.make_preferred();
    // Comparing addresses shows that the result is the object itself, not a copy.
    EXPECT_EQ(&result, &path);
    EXPECT_EQ(path.string(), "/a/b/../c/");
}

class OnDisk : public testing::Test {
protected:
    void SetUp() override {
        zeltest::MakeEntry(root() / "real/dir");
        zeltest::MakeEntry(root() / "real/file", true);
        fs::create_directory_symlink(root() / "real", root() / "link");
        // A relative target is resolved from the folder that holds the link, not from the working
        // folder.
        fs::create_symlink("real/dir", root() / "relative-link");
        fs::create_symlink(root() / "nowhere", root() / "dangling");
    }
    fs::path root() const { return dir_.path(); }
    std::string at(const char* relative) const { return (root() / relative).string(); }

private:
    zeltest::TempDir dir_;
};

TEST_F(OnDisk, CanonicalPathResolvesLinksDotAndDotDot) {
    const std::string dir = at("real/dir");
    for (const std::string& path :
         {dir, at("link/dir"), at("link/../real/./dir"), at("relative-link"), at("link/dir/.")}) {
        EXPECT_EQ(ioPath(path).canonical_path().string(), dir) << path;
    }
}

TEST_F(OnDisk, CanonicalPathOfARelativePathStartsFromTheWorkingFolder) {
    const fs::path before = fs::current_path();
    // Entered through the link, yet "dir/.." must come out as real, since the kernel keeps the
    // folder reached and not the name used.
    fs::current_path(root() / "link");
    const std::string resolved = ioPath("dir/..").canonical_path().string();
    // The working folder belongs to the whole process, so it is put back for the tests that
    // follow.
    fs::current_path(before);
    EXPECT_EQ(resolved, at("real"));
}

TEST_F(OnDisk, CanonicalPathThrowsWhenThePathCannotBeResolved) {
    // "missing/../real" fails although cancelling the text would leave "real": each component has
    // to exist before ".." can step back from it.
    for (const std::string& path :
         {at("missing"), at("missing/../real"), at("real/file/x"), at("dangling")}) {
        EXPECT_THROW(ioPath(path).canonical_path(), std::system_error) << path;
    }
}

TEST_F(OnDisk, ExistsIsTrueForAnyEntryAndFalseWithoutThrowingForNone) {
    for (const char* present : {"real", "real/file", "link/dir", "relative-link"}) {
        EXPECT_TRUE(ioPath::exists(at(present))) << present;
    }
    // Links are followed, so one whose target is absent counts as no entry.
    for (const char* absent : {"missing", "missing/deeper", "real/file/x", "dangling"}) {
        EXPECT_FALSE(ioPath::exists(at(absent))) << absent;
    }
}

// The working folder in a mount detached since: the kernel still names the folder, by text that
// here leads to another one ("/usr"), or to nothing. There is no canonical path to give.
TEST(CanonicalPathDetached, TheWorkingFolderOfAMountDetachedSinceHasNone) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount in a private mount namespace";
    zeltest::TempDir dir;
    zeltest::MakeEntry(dir.path() / "mnt");
    const std::string mnt = (dir.path() / "mnt").string();
    const std::string parentNamespace = fs::read_symlink("/proc/self/ns/mnt").string();
    // Unsharing and changing folder stay confined to the child. It leaves by _exit, which skips
    // the destructor of its copy of dir, still in use by the parent.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // 77: no private mount namespace here; 3: the kernel says it is not one of its own.
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            _exit(77);
        if (fs::read_symlink("/proc/self/ns/mnt").string() == parentNamespace) _exit(3);
        // The order matters: the child must stand inside the mount before it is detached.
        // MNT_DETACH succeeds although the folder is in use, where a plain unmount would report it
        // busy.
        if (mount("none", mnt.c_str(), "tmpfs", 0, nullptr) != 0 ||
            mkdir((mnt + "/usr").c_str(), 0755) != 0 || chdir((mnt + "/usr").c_str()) != 0 ||
            umount2(mnt.c_str(), MNT_DETACH) != 0) {
            _exit(4);
        }
        char resolved[PATH_MAX];
        // A control: the C library's own resolver must refuse this folder too.
        if (realpath(".", resolved) != nullptr) _exit(5);
        std::error_code error;
        const Tavrin::ioPath canonical = Tavrin::ioPath(".").canonical_path(error);
        if (!error) {
            std::fprintf(stderr, "canonical_path answered \"%s\"\n", canonical.c_str());
            _exit(1);
        }
        try {
            (void)Tavrin::ioPath(".").canonical_path();
        } catch (const std::system_error&) {
            _exit(0);
        }
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // The skip is declared here because one declared in the child would mark only the child's copy
    // of the test.
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot make a private mount namespace here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: an answer; 2: no throw; 3: not a namespace of its "
                                         "own; 4: could not detach; 5: realpath(3) answered";
}

}  // namespace

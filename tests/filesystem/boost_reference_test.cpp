// The path type held to Boost.Filesystem's version-3 path, the reference it replaced: the same
// answers, except where a case below names the difference that is kept on purpose.
#define BOOST_FILESYSTEM_VERSION 3
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "Zel/filesystem/ioPath.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Tavrin::ioPath;
using namespace std::string_literals;

// The kinds of path that Boost.Filesystem's own tests take: roots, network names, repeated and
// trailing separators, dot components, spaces and bytes above 0x7F.
const char* const kLexicalPaths[] = {
    "",
    "/",
    "//",
    "///",
    "////",
    "//name",
    "//name/",
    "//name/a",
    "//name//a/",
    "///a",
    "///a/b",
    "/a",
    "/a/",
    "/a//",
    "/a/b",
    "/a/b/",
    "/a//b//",
    "a",
    "a/",
    "a//",
    "a/b",
    "a//b",
    "a/b/c",
    ".",
    "..",
    "./",
    "../",
    "a/.",
    "a/..",
    "/.",
    "/..",
    "./a",
    "a/./b",
    "a/../b",
    "...",
    ".a",
    "a.b/c.d",
    "a b/c d ",
    " ",
    "caf\xc3\xa9",
    "\xff\xfe",
    "a/\x80/\xff",
    "/\xc3\xa9//x/",
};

std::string BoostParent(const std::string& path) {
    return boost::filesystem::path(path).parent_path().string();
}

TEST(LexicalAgainstBoost, ParentPathAgreesOnEveryKindOfPath) {
    for (const char* path : kLexicalPaths) {
        EXPECT_EQ(ioPath(path).parent_path().string(), BoostParent(path))
            << testing::PrintToString(std::string(path));
    }
}

TEST(LexicalAgainstBoost, TheParentsOfParentsAgreeDownToTheEmptyPath) {
    for (const char* path : kLexicalPaths) {
        ioPath ours(path);
        std::string theirs = path;
        for (int step = 0; step < 8 && !theirs.empty(); ++step) {
            ours = ours.parent_path();
            theirs = BoostParent(theirs);
            ASSERT_EQ(ours.string(), theirs) << testing::PrintToString(std::string(path));
        }
    }
}

TEST(LexicalAgainstBoost, JoinAgreesOnEveryPairOfPaths) {
    for (const char* left : kLexicalPaths) {
        for (const char* right : kLexicalPaths) {
            EXPECT_EQ((ioPath(left) / right).string(),
                      (boost::filesystem::path(left) / right).string())
                << testing::PrintToString(std::string(left)) << " / "
                << testing::PrintToString(std::string(right));
        }
    }
}

// A small tree: folders and a file, absolute, relative and dangling links, a loop of links, a
// name too long for the file system, and names with spaces and bytes above 0x7F.
void StageTree(const fs::path& root) {
    zeltest::MakeEntry(root / "real/dir");
    zeltest::MakeEntry(root / "real/file", true);
    zeltest::MakeEntry(root / "real/caf\xc3\xa9 \xff");
    fs::create_directory_symlink(root / "real", root / "link");
    fs::create_symlink("real/dir", root / "relative-link");
    fs::create_symlink("../..", root / "real/dir/up");
    fs::create_symlink(root / "nowhere", root / "dangling");
    fs::create_symlink("loop", root / "loop");
    fs::create_symlink("hop-b", root / "hop-a");
    fs::create_symlink("hop-a", root / "hop-b");
}

// What exists() reports, and how Boost answers differently on purpose.
enum class Exists {
    asBoost,                // the same answer
    falseWhereBoostThrows,  // Boost throws: the entry cannot be reached, so there is none
    nulEndsNoPath,          // Boost looks up the text before the NUL; the kernel never sees it
};

struct DiskCase {
    std::string path;  // $R is the staged tree, also the working folder
    int why;           // the error exists() reports; 0 for an entry
    Exists exists;
    // Where the canonical form differs from Boost's on purpose, ours ("!": it fails); null where
    // both agree, failures included.
    const char* canonical;
};

void PrintTo(const DiskCase& c, std::ostream* out) { *out << testing::PrintToString(c.path); }

const std::string kLongName(300, 'n');
// The descriptor on which the staged tree's "real" folder is held open.
constexpr int kHeldFolder = 63;

const DiskCase kDiskCases[] = {
    {"$R/real/dir", 0, Exists::asBoost, nullptr},
    {"$R/real/file", 0, Exists::asBoost, nullptr},
    {"$R/real/caf\xc3\xa9 \xff", 0, Exists::asBoost, nullptr},
    {"$R/link/dir", 0, Exists::asBoost, nullptr},
    {"$R/relative-link", 0, Exists::asBoost, nullptr},
    {"$R/real/dir/up/link/file", 0, Exists::asBoost, nullptr},
    {"$R/link/../real/./dir", 0, Exists::asBoost, nullptr},
    {"$R/real/dir/.", 0, Exists::asBoost, nullptr},
    {"$R/real/dir/..", 0, Exists::asBoost, nullptr},
    {"$R//real///dir", 0, Exists::asBoost, nullptr},
    {"real/dir", 0, Exists::asBoost, nullptr},
    {"./link/dir", 0, Exists::asBoost, nullptr},
    {"real/.", 0, Exists::asBoost, nullptr},
    {".", 0, Exists::asBoost, nullptr},
    {"..", 0, Exists::asBoost, nullptr},
    {"/", 0, Exists::asBoost, nullptr},
    {"///", 0, Exists::asBoost, nullptr},
    {"/.", 0, Exists::asBoost, nullptr},
    {"/..", 0, Exists::asBoost, nullptr},
    {"/$R/link", 0, Exists::asBoost, nullptr},  // "//tmp" read as a network name, to no effect
    {"$R/missing", ENOENT, Exists::asBoost, nullptr},
    {"missing/../real", ENOENT, Exists::asBoost, nullptr},
    {"$R/dangling", ENOENT, Exists::asBoost, nullptr},
    {"$R/real/file/x", ENOTDIR, Exists::asBoost, nullptr},
    {"$R/real/file/..", ENOTDIR, Exists::asBoost, nullptr},
    {"$R/real/file/", ENOTDIR, Exists::asBoost, nullptr},
    {"$R/loop", ELOOP, Exists::falseWhereBoostThrows, nullptr},
    {"$R/hop-a/x", ELOOP, Exists::falseWhereBoostThrows, nullptr},
    {"$R/real/" + kLongName, ENAMETOOLONG, Exists::falseWhereBoostThrows, nullptr},
    // No entry has an empty name; Boost takes it for the working folder.
    {"", ENOENT, Exists::asBoost, "!"},
    // A canonical path ends in no separator; Boost keeps the one it was given.
    {"$R/real/dir/", 0, Exists::asBoost, "$R/real/dir"},
    {"$R/link/", 0, Exists::asBoost, "$R/real"},
    // "//" at the start is the root folder, as the kernel takes it; Boost reads a network name.
    {"//", 0, Exists::asBoost, "/"},
    {"$R/real\0/missing"s, EINVAL, Exists::nulEndsNoPath, "!"},
    // Links of /proc's that jump to the working folder, the root and a descriptor's entry.
    {"/proc/self/cwd", 0, Exists::asBoost, nullptr},
    {"/proc/self/cwd/link/dir", 0, Exists::asBoost, nullptr},
    {"/proc/self/root$R/link/dir", 0, Exists::asBoost, nullptr},
    {"/dev/fd/" + std::to_string(kHeldFolder) + "/dir", 0, Exists::asBoost, nullptr},
};

// Ours against Boost's for one case, in a process whose working folder is `root`.
void ExpectAsBoost(const DiskCase& c, const std::string& root) {
    const std::string path = zeltest::Expand(c.path, root, "");
    SCOPED_TRACE(testing::PrintToString(path));

    std::error_code why;
    const bool ours = ioPath::exists(path, why);
    EXPECT_EQ(ours, c.why == 0);
    EXPECT_EQ(why.value(), c.why) << why.message();
    EXPECT_EQ(ioPath::exists(path), ours);
    bool theirs = false;
    int thrown = 0;
    try {
        theirs = boost::filesystem::exists(path);
    } catch (const boost::filesystem::filesystem_error& error) {
        thrown = error.code().value();
    }
    switch (c.exists) {
        case Exists::asBoost:
            EXPECT_EQ(thrown, 0);
            EXPECT_EQ(ours, theirs);
            break;
        case Exists::falseWhereBoostThrows:
            EXPECT_EQ(thrown, c.why) << "Boost answers now: drop the named difference";
            break;
        case Exists::nulEndsNoPath:
            EXPECT_TRUE(theirs);
            break;
    }

    std::error_code error;
    const std::string canonical = ioPath(path).canonical_path(error).string();
    boost::system::error_code boostError;
    const boost::filesystem::path boostCanonical = boost::filesystem::canonical(path, boostError);
    const std::string theirCanonical = boostError ? "!" : boostCanonical.string();
    const std::string ourCanonical = error ? "!" : canonical;
    if (c.canonical == nullptr) {
        EXPECT_EQ(ourCanonical, theirCanonical) << error.message() << " / " << boostError.message();
    } else {
        EXPECT_EQ(ourCanonical, zeltest::Expand(c.canonical, root, ""));
        EXPECT_NE(theirCanonical, ourCanonical) << "the answers agree now: drop the named one";
    }
}

class OnDiskAgainstBoost : public testing::TestWithParam<DiskCase> {
protected:
    void SetUp() override {
        before_ = fs::current_path();
        StageTree(dir_.path());
        fs::current_path(dir_.path());
        const int real = open("real", O_PATH | O_CLOEXEC);
        ASSERT_GE(real, 0) << std::strerror(errno);
        ASSERT_EQ(dup3(real, kHeldFolder, O_CLOEXEC), kHeldFolder) << std::strerror(errno);
        close(real);
    }
    void TearDown() override {
        fs::current_path(before_);
        close(kHeldFolder);
    }

    zeltest::TempDir dir_;
    fs::path before_;
};

TEST_P(OnDiskAgainstBoost, AgreesOrKeepsTheNamedAnswer) {
    ExpectAsBoost(GetParam(), dir_.path().string());
}

INSTANTIATE_TEST_SUITE_P(Paths, OnDiskAgainstBoost, testing::ValuesIn(kDiskCases));

// Entries behind a folder that an unprivileged user may not search: they cannot be reached.
const DiskCase kLockedCases[] = {
    {"$R/locked", 0, Exists::asBoost, nullptr},
    {"$R/locked/inside", EACCES, Exists::falseWhereBoostThrows, nullptr},
    {"$R/locked/missing", EACCES, Exists::falseWhereBoostThrows, nullptr},
    {"$R/locked/..", EACCES, Exists::falseWhereBoostThrows, nullptr},
    {"$R/to-locked", EACCES, Exists::falseWhereBoostThrows, nullptr},
};

// As root, permissions do not apply: a child of the test drops to nobody and runs the cases in
// the tree staged for it. It is forked, not started anew, since nobody may not be able to reach
// the test's own executable and libraries (a checkout under /root).
TEST(LockedFolderAgainstBoost, EntriesBehindItDoNotExistWhereBoostThrows) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to run the cases as another user";
    zeltest::TempDir dir;
    const fs::path& root = dir.path();
    zeltest::MakeEntry(root / "locked/inside", true);
    fs::create_symlink("locked/inside", root / "to-locked");
    ASSERT_EQ(chmod(root.c_str(), 0755), 0);
    ASSERT_EQ(chmod((root / "locked").c_str(), 0), 0);

    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
        constexpr gid_t kNobody = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0 ||
            chdir(root.c_str()) != 0) {
            std::_Exit(125);
        }
        for (const DiskCase& c : kLockedCases) ExpectAsBoost(c, root.string());
        std::fflush(stdout);
        std::_Exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "125: could not become nobody; 1: a case failed";
}

// A thread with a descriptor table of its own (unshare(CLONE_FILES)) that holds the number on
// which the main thread has another folder open: /proc/self/fd would name the main thread's.
TEST(CanonicalPathInAThread, NamesTheEntryAskedForWithADescriptorTableOfItsOwn) {
    zeltest::TempDir dir;
    zeltest::MakeEntry(dir.path() / "held-by-main");
    zeltest::MakeEntry(dir.path() / "asked");
    const int held = open((dir.path() / "held-by-main").c_str(), O_PATH | O_CLOEXEC);
    ASSERT_GE(held, 0);

    std::string answer;
    std::string failure;
    std::thread thread([&] {
        if (unshare(CLONE_FILES) != 0) {
            failure = std::string("unshare: ") + std::strerror(errno);
            return;
        }
        close(held);
        // Every lower number taken, so that the next descriptor opened is `held` again.
        std::vector<int> fillers;
        for (int fd = open("/dev/null", O_RDONLY | O_CLOEXEC); fd >= 0 && fd != held;
             fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) {
            fillers.push_back(fd);
        }
        close(held);
        std::error_code error;
        answer = ioPath((dir.path() / "asked").string()).canonical_path(error).string();
        if (error) failure = error.message();
        for (const int fd : fillers) close(fd);
    });
    thread.join();
    close(held);
    ASSERT_EQ(failure, "");
    EXPECT_EQ(answer, (dir.path() / "asked").string());
}

}  // namespace

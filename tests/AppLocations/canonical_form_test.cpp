// The canonical form with its fallback, held against the form it replaced: Boost.Filesystem's
// canonical() with a throwing fallback.
#define BOOST_FILESYSTEM_VERSION 3
#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <fcntl.h>
#include <limits.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <boost/filesystem/operations.hpp>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Zel/AppLocations/mac/AppLocationsMac.h"
#include "support/AppLayout.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Tavrin::Core::AppLocationsMac;

std::string ReplacedForm(const std::string& path) {
    try {
        return boost::filesystem::canonical(path).make_preferred().string();
    } catch (...) {
        return path;
    }
}

// Folders below a root, nested until the path is longer than PATH_MAX. They are made and
// removed one at a time from inside their parent, since no single call could name the deepest.
class LongPath {
public:
    explicit LongPath(const fs::path& root) : root_(root), path_(root.string()) {
        const fs::path before = fs::current_path();
        fs::current_path(root_);
        while (path_.size() <= 4200 && mkdir(kComponent, 0755) == 0 && chdir(kComponent) == 0) {
            path_ += std::string("/") + kComponent;
            ++depth_;
        }
        fs::current_path(before);
    }
    ~LongPath() {
        const fs::path before = fs::current_path();
        for (int level = depth_; level > 0; --level) {
            fs::current_path(root_);
            for (int step = 1; step < level; ++step) {
                if (chdir(kComponent) != 0) break;
            }
            rmdir(kComponent);
        }
        fs::current_path(before);
    }
    const std::string& path() const { return path_; }

private:
    static constexpr const char* kComponent =
        "a-component-of-two-hundred-characters-xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
        "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
        "xxxxxxxxxxxxxxxxxxxx";
    fs::path root_;
    std::string path_;
    int depth_ = 0;
};

struct FormCase {
    const char* path;  // $R is the test's folder
    // Where the two forms disagree, the answer kept; null where they must agree.
    const char* kept;
};

const FormCase kFormCases[] = {
    {"$R/real/dir", nullptr},
    {"$R/named (deleted)", nullptr},  // what the kernel appends to a removed entry's name
    {"$R/link/dir", nullptr},
    {"$R/relative-link", nullptr},
    {"$R/link/../real/./dir", nullptr},
    {"$R/link/dir/..", nullptr},
    {"$R/real/dir/.", nullptr},
    {"$R//real//dir", nullptr},
    {"$R/real/file", nullptr},
    {"$R/real/missing", nullptr},
    {"$R/missing/../real", nullptr},
    {"$R/missing/dir", nullptr},
    {"$R/real/file/x", nullptr},
    {"$R/real/file/..", nullptr},
    {"$R/real/file/", nullptr},
    {"$R/dangling", nullptr},
    {"$R/loop", nullptr},
    {"real/dir", nullptr},
    {"real/../link/dir", nullptr},
    // Relative, and named as the kernel names a removed entry: realpath(3) answers, and its
    // answer is the entry opened.
    {"named (deleted)", nullptr},
    {".", nullptr},
    {"/", nullptr},
    // A canonical path ends in no separator; Boost kept the one it was given.
    {"$R/real/dir/", "$R/real/dir"},
    {"$R/link/", "$R/real"},
    // An empty path names no entry; Boost took it for the working folder.
    {"", ""},
    // "//" is the root; Boost took it for a network name and answered the working folder.
    {"//", "/"},
};

class CanonicalForm : public testing::TestWithParam<FormCase> {
protected:
    void SetUp() override {
        zeltest::MakeEntry(dir_.path() / "real/dir");
        zeltest::MakeEntry(dir_.path() / "real/file", true);
        zeltest::MakeEntry(dir_.path() / "named (deleted)");
        fs::create_directory_symlink(dir_.path() / "real", dir_.path() / "link");
        fs::create_symlink("real/dir", dir_.path() / "relative-link");
        fs::create_symlink(dir_.path() / "nowhere", dir_.path() / "dangling");
        fs::create_symlink("loop", dir_.path() / "loop");
        before_ = fs::current_path();
        fs::current_path(dir_.path());
    }
    void TearDown() override { fs::current_path(before_); }
    std::string Expand(const char* text) const {
        return zeltest::Expand(text, dir_.path().string(), "");
    }

    zeltest::TempDir dir_;
    fs::path before_;
};

TEST_P(CanonicalForm, AgreesWithTheReplacedFormOrKeepsTheNamedAnswer) {
    const std::string path = Expand(GetParam().path);
    const std::string ours = AppLocationsMac::CanonicalPreferredPath(path).string();
    if (GetParam().kept == nullptr) {
        EXPECT_EQ(ours, ReplacedForm(path));
    } else {
        EXPECT_EQ(ours, Expand(GetParam().kept));
        EXPECT_NE(ReplacedForm(path), ours) << "the forms agree now: drop the named answer";
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, CanonicalForm, testing::ValuesIn(kFormCases));

TEST(CanonicalFormLongPath, ALongerPathThanPathMaxComesBackUnchangedAsBefore) {
    zeltest::TempDir dir;
    const LongPath longPath(dir.path());
    const std::string& path = longPath.path();
    ASSERT_GT(path.size(), 4096u);
    EXPECT_EQ(AppLocationsMac::CanonicalPreferredPath(path).string(), ReplacedForm(path));
    EXPECT_EQ(AppLocationsMac::CanonicalPreferredPath(path).string(), path);
    EXPECT_THROW(Tavrin::ioPath(path).canonical_path(), std::system_error);
}

TEST(CanonicalFormWithoutDescriptors, StillResolvesWhenTheProcessHasNoFileDescriptorLeft) {
    zeltest::TempDir dir;
    zeltest::MakeEntry(dir.path() / "real/dir");
    fs::create_directory_symlink(dir.path() / "real", dir.path() / "link");
    const std::string through = (dir.path() / "link/dir/..").string();

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    std::vector<int> held;
    rlimit low = saved;
    low.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    for (int fd = dup(0); fd >= 0; fd = dup(0)) held.push_back(fd);
    const std::string resolved = AppLocationsMac::CanonicalPreferredPath(through).string();
    for (const int fd : held) close(fd);
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(resolved, (dir.path() / "real").string());
}

// A working folder on a mount detached since is named by its path within that mount, which here
// may lead to another folder: below, to one of a second tmpfs filled as the first was, with the
// working folder's number on another device. That is no answer: the path comes back as given,
// as the replaced form gives it.
TEST(CanonicalFormInADetachedFolder, AFolderWithItsNumberOnAnotherDeviceIsNoAnswer) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount in a private mount namespace";
    zeltest::TempDir dir;
    const fs::path mnt = dir.path() / "mnt";
    zeltest::MakeEntry(mnt);
    const fs::path inner = mnt / "d";

    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("none", mnt.c_str(), "tmpfs", 0, nullptr) != 0) {
            std::_Exit(77);
        }
        // The first: `inner` at its own path below the mount, entered, then detached. The second:
        // as many folders made before its `d`, at `inner` here.
        std::error_code error;
        const fs::path first = mnt.string() + inner.string();
        fs::create_directories(first, error);
        if (error || chdir(first.c_str()) != 0 || umount2(mnt.c_str(), MNT_DETACH) != 0 ||
            mount("none", mnt.c_str(), "tmpfs", 0, nullptr) != 0 ||
            !fs::create_directories(mnt / ("pad" + dir.path().string()), error) ||
            !fs::create_directory(inner, error)) {
            std::_Exit(2);
        }
        struct stat working {};
        struct stat there {};
        if (stat(".", &working) != 0 || stat(inner.c_str(), &there) != 0) std::_Exit(2);
        if (working.st_ino != there.st_ino || working.st_dev == there.st_dev) std::_Exit(3);
        EXPECT_EQ(AppLocationsMac::CanonicalPreferredPath(".").string(), ".");
        EXPECT_EQ(ReplacedForm("."), ".");
        std::fflush(stdout);
        std::_Exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot mount in a private mount namespace";
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "2: the mounts could not be made; 3: the two tmpfs numbered their folders apart; 1: "
           "a case failed";
}

// A thread cancelled inside a call, in a program started through a link in another folder: the
// process goes on, the thread leaves no descriptor open, and the call is still where the
// cancellation is acted on.
struct CancelCase {
    const char* name;
    std::vector<std::string> args;  // $R is the test's folder
    int threads;
};

const CancelCase kCancelCases[] = {
    {"CanonicalFormWhileLooping", {"canonical-form", "loop", "$R/link/dir"}, 100},
    {"CanonicalFormWithACancellationPending", {"canonical-form", "pending", "$R/link/dir"}, 1},
    {"CanonicalPathWhileLooping", {"canonical-path", "loop", "$R/link/dir"}, 100},
    {"CanonicalPathWithACancellationPending", {"canonical-path", "pending", "$R/link/dir"}, 1},
    // The link's folder is made canonical in the first call.
    {"FirstCallWithACancellationPending", {"first-call"}, 1},
};

class Cancelled : public testing::TestWithParam<CancelCase> {};

TEST_P(Cancelled, TheThreadEndsAndLeavesNoDescriptorOpen) {
    zeltest::TempDir dir;
    const fs::path exe =
        zeltest::LayOut(dir.path(), zeltest::UnbundledShape(), ZEL_TEST_CANCEL_INSIDE_CALL);
    zeltest::MakeEntry(dir.path() / "real/dir");
    fs::create_directory_symlink(dir.path() / "real", dir.path() / "link");
    zeltest::MakeEntry(dir.path() / "links");
    fs::create_symlink(exe, dir.path() / "links/app");
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().args) {
        args.push_back(zeltest::Expand(arg, dir.path().string(), ""));
    }
    const zeltest::ProcessResult run = zeltest::Run((dir.path() / "links/app").string(), args);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    std::map<std::string, std::string> values = zeltest::ParseKeyValues(run.out);
    EXPECT_EQ(values["threads the cancellation ended"], std::to_string(GetParam().threads));
    EXPECT_EQ(values["descriptors left"], "0");
    EXPECT_EQ(values["executable_directory"], (dir.path() / "links").string());
}

INSTANTIATE_TEST_SUITE_P(Calls, Cancelled, testing::ValuesIn(kCancelCases),
                         [](const auto& info) { return info.param.name; });

// Paths through /proc's links into another tree: the root of a process in another mount
// namespace, the working folder in a mount detached since. Where the kernel's name for the entry
// leads to another file here, or to none, the entry has no canonical path: canonical_path fails
// and C(p) is p. Where it leads to the same entry, that is the answer. Which it is, the kernel
// says: the name it gives a descriptor of the entry. In a chroot whose root is a bind mount (a
// package build's, a container's), the other namespace's copy of that mount cannot be named from
// this root, and the kernel names the entry by its path from the file system's own root.
struct TreeCase {
    const char* name;
    const char* path;      // $T is the other namespace's /proc/PID/root, $R the test's folder
    const char* resolved;  // where the kernel's name leads to the same entry; null where it never
};

const TreeCase kTreeCases[] = {
    // $R/tree is a mount of its own there, and a folder of the test's here.
    {"AFileOfAnotherMountNamespaceWhoseNameHereIsAnothers", "$T$R/tree/file", nullptr},
    {"AFileOfThisTreeSeenFromAnotherMountNamespace", "$T$R/shared", "$R/shared"},
    // The kernel names the working folder "$R/real", a folder of its detached mount.
    {"AnEntryOfTheWorkingFolderInADetachedMount", "/proc/self/cwd/dir", nullptr},
};

// Whether the kernel's name for the entry `path` leads to that entry here.
bool KernelNamesItHere(const std::string& path) {
    const int fd = open(path.c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0) return false;
    char name[PATH_MAX];
    const ssize_t length =
        readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), name, sizeof name - 1);
    struct stat entry {};
    struct stat named {};
    const bool same =
        length > 0 && fstat(fd, &entry) == 0 &&
        stat(std::string(name, static_cast<std::size_t>(length)).c_str(), &named) == 0 &&
        entry.st_dev == named.st_dev && entry.st_ino == named.st_ino;
    close(fd);
    return same;
}

// Runs in a child in a private mount namespace, which lays the other trees out and prints, for
// each case, the path, canonical_path's answer (or "!" and the error), C(p) and whether the
// kernel names the entry here ("here" or "elsewhere"), a line each; exits 77 where it cannot have
// its mounts.
[[noreturn]] void AnswerThroughOtherTrees(const std::string& root, int out) {
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        _exit(77);
    int ready[2];
    if (pipe(ready) != 0) _exit(2);
    const pid_t other = fork();
    if (other < 0) _exit(2);
    if (other == 0) {
        close(ready[0]);
        const std::string tree = root + "/tree";
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("none", tree.c_str(), "tmpfs", 0, nullptr) != 0 ||
            mknod((tree + "/file").c_str(), S_IFREG | 0644, 0) != 0 || write(ready[1], "!", 1) != 1)
            _exit(1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    const std::string mnt = root + "/mnt";
    const std::string working = mnt + root + "/real";
    std::error_code error;
    if (read(ready[0], &byte, 1) != 1 || mount("none", mnt.c_str(), "tmpfs", 0, nullptr) != 0 ||
        !fs::create_directories(working + "/dir", error) || chdir(working.c_str()) != 0 ||
        umount2(mnt.c_str(), MNT_DETACH) != 0) {
        kill(other, SIGKILL);
        _exit(3);
    }
    const std::string otherRoot = "/proc/" + std::to_string(other) + "/root";
    std::string answers;
    for (const TreeCase& c : kTreeCases) {
        std::string path = zeltest::Expand(c.path, root, "");
        if (path.compare(0, 2, "$T") == 0) path.replace(0, 2, otherRoot);
        const Tavrin::ioPath canonical = Tavrin::ioPath(path).canonical_path(error);
        answers += path + "\n" + (error ? "!" + error.message() : canonical.string()) + "\n" +
                   AppLocationsMac::CanonicalPreferredPath(path).string() + "\n" +
                   (KernelNamesItHere(path) ? "here" : "elsewhere") + "\n";
    }
    kill(other, SIGKILL);
    _exit(write(out, answers.data(), answers.size()) == static_cast<ssize_t>(answers.size()) ? 0
                                                                                             : 4);
}

TEST(CanonicalFormOfAnotherTree, IsTheSameEntryHereOrNone) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount in a private mount namespace";
    zeltest::TempDir dir;
    const std::string root = dir.path().string();
    zeltest::MakeEntry(dir.path() / "tree/file", true);
    zeltest::MakeEntry(dir.path() / "shared", true);
    zeltest::MakeEntry(dir.path() / "real/dir");
    zeltest::MakeEntry(dir.path() / "mnt");
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(out[0]);
        AnswerThroughOtherTrees(root, out[1]);
    }
    close(out[1]);
    std::string answers;
    char chunk[512];
    for (ssize_t n = 0; (n = read(out[0], chunk, sizeof chunk)) > 0;) answers.append(chunk, n);
    close(out[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot make a private mount namespace here";
    ASSERT_EQ(WEXITSTATUS(status), 0) << "1: the other namespace; 3: the detached mount";
    std::istringstream lines(answers);
    for (const TreeCase& c : kTreeCases) {
        SCOPED_TRACE(c.name);
        std::string path;
        std::string canonical;
        std::string preferred;
        std::string named;
        ASSERT_TRUE(std::getline(lines, path) && std::getline(lines, canonical) &&
                    std::getline(lines, preferred) && std::getline(lines, named));
        if (c.resolved == nullptr) {
            EXPECT_EQ(named, "elsewhere") << "the kernel names it here";
        }
        if (c.resolved == nullptr || named != "here") {
            EXPECT_EQ(canonical, "!" + std::generic_category().message(ENOENT));
            EXPECT_EQ(preferred, path);
        } else {
            EXPECT_EQ(canonical, zeltest::Expand(c.resolved, root, ""));
            EXPECT_EQ(preferred, canonical);
        }
    }
}

TEST(CanonicalFormErrors, TheErrorCodeFormReportsWhatTheThrowingFormThrows) {
    std::error_code error;
    EXPECT_TRUE(Tavrin::ioPath("/zel/missing/entry").canonical_path(error).empty());
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    try {
        Tavrin::ioPath("/zel/missing/entry").canonical_path();
        ADD_FAILURE() << "no exception";
    } catch (const std::system_error& thrown) {
        EXPECT_EQ(thrown.code(), error);
    }
    EXPECT_EQ(Tavrin::ioPath("/").canonical_path(error).string(), "/");
    EXPECT_FALSE(error);
}

}  // namespace

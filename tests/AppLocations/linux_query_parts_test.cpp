// The parts of the Linux executable-path query that read text alone: the lexical form of a path,
// the kernel's names by their text, and a mount point as /proc/self/mountinfo escapes it.
#include <gtest/gtest.h>

#include <string>

#include "platform/linux/KernelNames.h"
#include "platform/linux/Mounts.h"
#include "platform/linux/PathText.h"

namespace {

namespace platform = Tavrin::Core::platform;

// One input with its expected result for each value of the flag of Lexical. Where the two results
// are equal, the flag must make no difference.
struct LexicalCase {
    const char* name;
    const char* path;
    const char* kept;     // separators and "." gone
    const char* dotDots;  // ".." taken lexically too
};

class LexicalForm : public testing::TestWithParam<LexicalCase> {};

TEST_P(LexicalForm, DropsWhatTheKernelIgnores) {
    EXPECT_EQ(platform::Lexical(GetParam().path, false), GetParam().kept);
    EXPECT_EQ(platform::Lexical(GetParam().path, true), GetParam().dotDots);
}

// The lambda turns each name into part of a test name, so names must be unique within the suite
// and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, LexicalForm,
    testing::Values(LexicalCase{"Root", "/", "/", "/"}, LexicalCase{"DoubleRoot", "//", "/", "/"},
                    LexicalCase{"Empty", "", "", ""},
                    LexicalCase{"SeparatorsAndDots", "//a/./b//c/.", "/a/b/c", "/a/b/c"},
                    LexicalCase{"DotDotInside", "/a/b/../c", "/a/b/../c", "/a/c"},
                    LexicalCase{"DotDotBackToRoot", "/a/..", "/a/..", "/"},
                    LexicalCase{"DotDotAboveRoot", "/../../x", "/../../x", "/x"},
                    LexicalCase{"TrailingDotDot", "/a/b/c/..", "/a/b/c/..", "/a/b"},
                    // Relative: what ".." leaves depends on the folder it is taken against.
                    LexicalCase{"Relative", "./a//b/../c", "a/b/../c", "a/b/../c"},
                    LexicalCase{"RelativeDot", ".", "", ""}),
    [](const auto& info) { return info.param.name; });

struct KernelNameCase {
    const char* name;
    const char* path;
    bool kernels;
};

class KernelNameText : public testing::TestWithParam<KernelNameCase> {};

TEST_P(KernelNameText, IsKnownByItsText) {
    EXPECT_EQ(platform::IsKernelName(GetParam().path), GetParam().kernels) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KernelNameText,
    testing::Values(
        KernelNameCase{"Proc", "/proc", true},
        KernelNameCase{"ProcSelfExe", "/proc/self/exe", true},
        KernelNameCase{"ProcSelfFd", "/proc/self/fd/3", true},
        KernelNameCase{"DevFd", "/dev/fd/3", true},
        KernelNameCase{"BelowDevFd", "/dev/fd/3/MacOS/X", true},
        KernelNameCase{"StandardStreams", "/dev/stdin", true},
        KernelNameCase{"StandardOutput", "/dev/stdout", true},
        KernelNameCase{"StandardError", "/dev/stderr", true},
        KernelNameCase{"DoubledSeparators", "//proc//self/fd/3", true},
        KernelNameCase{"Dots", "/./dev/./fd/3", true},
        KernelNameCase{"DotDotBack", "/dev/../dev/fd/3", true},
        KernelNameCase{"DotDotFromElsewhere", "/usr/../proc/1/cwd", true},
        KernelNameCase{"ProcAsAPrefix", "/procfs/x", false},
        KernelNameCase{"DevFdAsAPrefix", "/dev/fd3", false},
        KernelNameCase{"BelowAStream", "/dev/stdin.d/x", false},
        KernelNameCase{"Dev", "/dev", false},
        // Either reading counts: ".." goes back only where the folder before is no link.
        KernelNameCase{"DotDotOut", "/proc/../usr/bin/x", true},
        KernelNameCase{"Relative", "proc/self/exe", false},
        KernelNameCase{"Elsewhere", "/usr/bin/x", false}),
    [](const auto& info) { return info.param.name; });

struct MountInfoCase {
    const char* name;
    const char* line;
    const char* point;  // nullptr: the line has none
};

class MountInfoLine : public testing::TestWithParam<MountInfoCase> {};

// The string starts out filled, so a parser that appends to it, or reports success without setting
// it, fails the comparison. What it holds after a false result is not checked.
TEST_P(MountInfoLine, GivesTheMountPointUnescaped) {
    std::string point = "left over";
    const bool found = platform::MountPointOfLine(GetParam().line, point);
    ASSERT_EQ(found, GetParam().point != nullptr);
    if (found) {
        EXPECT_EQ(point, GetParam().point);
    }
}

// The mount point is the fifth field, after the root within the mounted file system. "Plain" gives
// the two different values, "/root" and "/mnt/a", so taking the wrong one shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, MountInfoLine,
    testing::Values(
        MountInfoCase{"Plain", "36 35 98:0 /root /mnt/a rw,noatime master:1 - ext3 /dev/root rw\n",
                      "/mnt/a"},
        MountInfoCase{"Root", "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n", "/"},
        MountInfoCase{"Space", "40 22 0:33 / /mnt/a\\040b rw - tmpfs tmpfs rw\n", "/mnt/a b"},
        MountInfoCase{"TabNewlineBackslash",
                      "40 22 0:33 / /m\\011t\\012n\\134b rw - tmpfs tmpfs rw\n", "/m\tt\nn\\b"},
        MountInfoCase{"EscapeAtTheEnd", "40 22 0:33 / /m\\040 rw - tmpfs tmpfs rw\n", "/m "},
        // The kernel escapes only those four; anything else is the name's own text.
        MountInfoCase{"NotAnEscape", "40 22 0:33 / /a\\04x\\9 rw - tmpfs tmpfs rw\n", "/a\\04x\\9"},
        MountInfoCase{"LastField", "40 22 0:33 /x /mnt/last", "/mnt/last"},
        MountInfoCase{"NoNumbers", "mount point /x /y", nullptr}),
    [](const auto& info) { return info.param.name; });

}  // namespace

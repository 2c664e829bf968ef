// Whether the tests run under qemu-user (a build for another architecture, whose programs this
// machine's kernel starts through qemu), and what qemu-user cannot show.
#ifndef ZEL_TESTS_SUPPORT_EMULATED_H
#define ZEL_TESTS_SUPPORT_EMULATED_H

namespace zeltest {

// ZEL_TEST_EMULATOR: the build's CMAKE_CROSSCOMPILING_EMULATOR, empty when none.
constexpr bool kEmulated = ZEL_TEST_EMULATOR[0] != '\0';

constexpr const char* kValgrindUnderQemu =
    "valgrind runs this machine's programs, not another architecture's under qemu-user";
// Debian registers qemu-user with the kernel without binfmt_misc's "C" flag.
constexpr const char* kQemuIgnoresSetUserId =
    "qemu-user, as Debian registers it with the kernel, runs a set-user-ID program without "
    "raised privileges";
constexpr const char* kQemuHasNoSeccomp = "qemu-user does not install its guest's seccomp filters";
constexpr const char* kQemuHasNoExecveat =
    "qemu-user does not implement execveat(2), which fexecve(3) calls first";
// qemu-user answers readlink("/proc/self/exe") itself, with realpath(3) of the path that it was
// handed when the program started, not with the kernel's record of the running file; and it does
// so with /proc hidden too.
constexpr const char* kQemuAnswersProcSelfExe =
    "qemu-user answers /proc/self/exe itself, by resolving the started path again, not from the "
    "kernel's record of the running file";

}  // namespace zeltest

#endif  // ZEL_TESTS_SUPPORT_EMULATED_H

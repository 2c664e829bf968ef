// A fork made while another thread makes the first call, at moments spread across that call: the
// child never waits for a value that no thread of its own will finish, and answers as its parent.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/AppLayout.h"
#include "support/Emulated.h"
#include "support/Process.h"
#include "support/Sanitized.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Case {
    const char* name;
    const char* program;
    const char* mode;
    zeltest::Shape (*shape)();
    const char* resources;  // under the test's folder
};

// The library as built; and its objects with a query that waits at a cancellation point, which
// keeps the first call long enough to fork inside it, or to cancel the thread there.
const Case kCases[] = {
    {"bundle, library as built", ZEL_TEST_FORK_DURING_FIRST_CALL, "fork", zeltest::BundleShape,
     "X.app/Contents/Resources"},
    {"plain folder, library as built", ZEL_TEST_FORK_DURING_FIRST_CALL, "fork",
     zeltest::UnbundledShape, "bin"},
    {"bundle, waiting query", ZEL_TEST_CANCEL_DURING_FIRST_CALL, "fork", zeltest::BundleShape,
     "X.app/Contents/Resources"},
    {"bundle, waiting query, thread cancelled", ZEL_TEST_CANCEL_DURING_FIRST_CALL, "cancel",
     zeltest::BundleShape, "X.app/Contents/Resources"},
    {"plain folder, waiting query, thread cancelled", ZEL_TEST_CANCEL_DURING_FIRST_CALL, "cancel",
     zeltest::UnbundledShape, "bin"},
};

// _Fork() and a raw clone(2) run no fork handlers: only the process tells the child from its
// parent.
const Case kCasesWithoutForkHandlers[] = {
    {"bundle, library as built, _Fork", ZEL_TEST_FORK_DURING_FIRST_CALL, "_Fork",
     zeltest::BundleShape, "X.app/Contents/Resources"},
    {"bundle, waiting query, _Fork", ZEL_TEST_CANCEL_DURING_FIRST_CALL, "_Fork",
     zeltest::BundleShape, "X.app/Contents/Resources"},
    {"bundle, waiting query, raw clone", ZEL_TEST_CANCEL_DURING_FIRST_CALL, "clone",
     zeltest::BundleShape, "X.app/Contents/Resources"},
};

// `mayHang`: a child may wait for ever on a lock that a thread of the parent held at the fork.
void ExpectChildrenAnswerAsTheirParent(const Case& c, bool mayHang) {
    SCOPED_TRACE(c.name);
    zeltest::TempDir dir;
    const fs::path exe = zeltest::LayOut(dir.path(), c.shape(), c.program);
    const zeltest::ProcessResult run = zeltest::Run(exe.string(), {c.mode, "100"});
    std::map<std::string, std::string> values = zeltest::ParseKeyValues(run.out);
    // The program fails where any child hung.
    if (mayHang) {
        EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.out << run.err;
    } else {
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_EQ(values["children that hung"], "0");
    }
    EXPECT_EQ(values["resources"], (dir.path() / c.resources).string());
    EXPECT_EQ(values["executable_directory"], exe.parent_path().string());
    EXPECT_EQ(values["children that failed"], "0");
    EXPECT_EQ(values["children that answered otherwise"], "0");
    EXPECT_EQ(values["rounds that failed"], "0");
    // The rounds did reach inside the call.
    EXPECT_GT(std::stoi(values["forked during the first call"]), 0) << run.out;
    if (std::string(c.mode) == "cancel") {
        EXPECT_GT(std::stoi(values["cancelled during the first call"]), 0) << run.out;
    }
}

TEST(Fork, AChildForkedDuringTheFirstCallNeverHangsAndAnswersAsItsParent) {
    // Seen here: on two cores the rounds ran for minutes, and with fifteen none was cancelled
    // inside the call, so the case it exists for was never shown.
    if (zeltest::kEmulated) {
        GTEST_SKIP() << "under qemu-user the rounds take minutes on a small machine, and no round "
                        "is cancelled inside the first call: qemu-user hands signals to its guest "
                        "at its own moments";
    }
    for (const Case& c : kCases) ExpectChildrenAnswerAsTheirParent(c, false);
}

// Their child, forked at any moment of the call, may wait for ever on a lock of the library's or of
// the allocator's that a thread of the parent held then; the one that answers answers as its
// parent. That it never waits for the parent's fill, the test below shows where no lock is held.
TEST(Fork, AChildOfForkWithoutItsHandlersThatAnswersAnswersAsItsParent) {
    if (zeltest::kThreadSanitized) {
        GTEST_SKIP() << "the thread sanitizer follows a fork only through fork() itself: the "
                        "child of _Fork() or clone(2) holds its state of the parent's threads";
    }
    // Not explained yet: natively no child hangs.
    if (zeltest::kEmulated) {
        GTEST_SKIP() << "under qemu-user some children of _Fork() and clone(2) hang (2 to 4 rounds "
                        "of 100), natively none";
    }
    for (const Case& c : kCasesWithoutForkHandlers) ExpectChildrenAnswerAsTheirParent(c, true);
}

// A thread held inside the first call, in the platform query, where it holds no lock: a child
// forked then fills the values itself, however it was forked, even where its own thread's first
// call had failed before; a thread that waits for the held thread's fill and is cancelled
// meanwhile goes on waiting, returns the value, and ends at its next cancellation point.
struct HeldCase {
    const char* mode;
    std::map<std::string, std::string> expected;
    bool withoutForkHandlers;
};

const HeldCase kHeldCases[] = {
    {"fork", {{"child", "answered"}, {"child answered as its parent", "yes"}}, false},
    {"_Fork", {{"child", "answered"}, {"child answered as its parent", "yes"}}, true},
    {"clone", {{"child", "answered"}, {"child answered as its parent", "yes"}}, true},
    {"cancel-waiter",
     {{"waiter returned from the call", "yes"}, {"the cancellation ended the waiter", "yes"}},
     false},
};

class HeldInTheFirstCall : public testing::TestWithParam<HeldCase> {};

TEST_P(HeldInTheFirstCall, NoOtherThreadOrChildWaitsForItWhereItMustNot) {
    const HeldCase& c = GetParam();
    if (c.withoutForkHandlers && zeltest::kThreadSanitized) {
        GTEST_SKIP() << "the thread sanitizer follows a fork only through fork() itself";
    }
    if (c.withoutForkHandlers && zeltest::kEmulated) {
        GTEST_SKIP() << "under qemu-user a thread held in a loop may hold qemu's own locks";
    }
    zeltest::TempDir dir;
    const fs::path exe =
        zeltest::LayOut(dir.path(), zeltest::BundleShape(), ZEL_TEST_HELD_FIRST_CALL);
    const zeltest::ProcessResult run = zeltest::Run(exe.string(), {c.mode});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    std::map<std::string, std::string> values = zeltest::ParseKeyValues(run.out);
    EXPECT_EQ(values["resources"], (dir.path() / "X.app/Contents/Resources").string());
    EXPECT_EQ(values["executable_directory"], exe.parent_path().string());
    for (const auto& [key, value] : c.expected) EXPECT_EQ(values[key], value) << key;
}

INSTANTIATE_TEST_SUITE_P(Modes, HeldInTheFirstCall, testing::ValuesIn(kHeldCases),
                         [](const auto& info) {
                             const std::string mode = info.param.mode;
                             return mode == "_Fork"           ? std::string("UnderscoreFork")
                                    : mode == "cancel-waiter" ? std::string("CancelledWaiter")
                                                              : mode;
                         });

// The language's guard on a function-local static is what a fork leaves taken: one brought back
// by a new cache would hang children again, if only in rare rounds.
TEST(Fork, TheLibraryTakesNoGuardOfTheLanguage) {
    std::vector<std::string> arguments = {"--undefined-only", ZEL_TEST_APPLOCATIONS_LIB};
    // A static archive's objects have their own symbol tables, no dynamic one.
    if (!ZEL_TEST_STATIC_BUILD) arguments.insert(arguments.begin(), "-D");
    const zeltest::ProcessResult run = zeltest::Run(ZEL_TEST_NM, arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("atfork"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("__cxa_guard_acquire"), std::string::npos) << run.out;
}

}  // namespace

// The libraries linked into another shared object, as a plugin takes them: built as static
// archives, the plugin holds its own copy of ours and must keep it to itself, or the loader would
// bind the names of another copy in the process (the program's, or a second plugin's) to it.
#include <gtest/gtest.h>

#include <string>

#include "support/Process.h"

namespace {

TEST(LinkedIn, APluginExportsNoneOfOurNames) {
    const zeltest::ProcessResult run =
        zeltest::Run(ZEL_TEST_NM, {"-D", "--defined-only", "-C", ZEL_TEST_PLUGIN});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("ZelTestPluginResources"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Tavrin::"), std::string::npos) << run.out;
}

}  // namespace

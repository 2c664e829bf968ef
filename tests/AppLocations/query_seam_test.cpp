// The executable's folder against a scripted platform query, linked in place of the real one.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "Zel/AppLocations/mac/AppLocationsMac.h"
#include "support/FakeExecutablePath.h"
#include "support/TempDir.h"

namespace {

using Tavrin::Core::AppLocationsMac;

// One story, since the folder is found once per process.
TEST(ExecutablePathQuery, FailuresRetryThenALongPathIsQueriedAgainThenCachedForGood) {
    using namespace zeltest::fakequery;
    Answer([](char*, std::uint32_t*) -> int { throw std::runtime_error("no path today"); });
    EXPECT_THROW(AppLocationsMac::GetCurrentExecutableDirectory(), std::runtime_error);
    EXPECT_EQ(queries, 1);

    // A folder longer than PATH_MAX names nothing the file system could open: an error, and the
    // next call asks again.
    std::string tooLong = "/zel-missing";
    while (tooLong.size() <= 5000) tooLong += "/component-of-a-long-path";
    AnswerPath(tooLong + "/app");
    try {
        AppLocationsMac::GetCurrentExecutableDirectory();
        ADD_FAILURE() << "a folder longer than PATH_MAX was taken";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::filename_too_long);
    }
    EXPECT_EQ(queries, 3) << "one query that did not fit, one with the reported size";

    // A folder that is not there names no folder of the program's: an error too.
    AnswerPath("/zel-missing/app");
    try {
        AppLocationsMac::GetCurrentExecutableDirectory();
        ADD_FAILURE() << "a missing folder was taken";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    }
    EXPECT_EQ(queries, 4);

    // The path is longer than the 4096-byte buffer, its folder is not.
    const zeltest::TempDir dir;
    std::string folder = dir.path().string();
    while (folder.size() <= 4000) folder += "/component-of-a-long-path";
    std::filesystem::create_directories(folder);
    AnswerPath(folder + "/" + std::string(200, 'x'));
    EXPECT_EQ(AppLocationsMac::GetCurrentExecutableDirectory().string(), folder);
    EXPECT_EQ(queries, 6);

    AnswerPath("/elsewhere/app");
    const Tavrin::Core::AppLocationsMacWithoutFixup withoutFixup;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(AppLocationsMac::GetCurrentExecutableDirectory().string(), folder);
        EXPECT_EQ(withoutFixup.GetPathToResources().string(), folder + "/../../../bin");
    }
    EXPECT_EQ(queries, 6);
}

}  // namespace

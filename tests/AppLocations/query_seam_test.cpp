// The executable's folder against a scripted platform query, linked in place of the real one.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

#include "Zel/AppLocations/mac/AppLocationsMac.h"

namespace {

int queries = 0;
std::function<int(char*, std::uint32_t*)> answer;

// Answers with `path` like the platform does: -1 and the size needed when it does not fit,
// after scribbling over the buffer, which must then not be taken for a path.
int Report(const std::string& path, char* buffer, std::uint32_t* size) {
    if (path.size() + 1 > *size) {
        std::strncpy(buffer, "/scribbled/over/app", *size);
        *size = static_cast<std::uint32_t>(path.size() + 1);
        return -1;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return 0;
}

}  // namespace

namespace Tavrin::Core::platform {
int GetExecutablePath(char* buffer, std::uint32_t* size) {
    ++queries;
    return answer(buffer, size);
}
}  // namespace Tavrin::Core::platform

namespace {

using Tavrin::Core::AppLocationsMac;

// One story, since the folder is found once per process.
TEST(ExecutablePathQuery, FailureRetriesThenALongPathIsQueriedAgainThenCachedForGood) {
    answer = [](char*, std::uint32_t*) -> int { throw std::runtime_error("no path today"); };
    EXPECT_THROW(AppLocationsMac::GetCurrentExecutableDirectory(), std::runtime_error);
    EXPECT_EQ(queries, 1);

    // Longer than the 4096-byte buffer and than PATH_MAX; it does not exist, so the folder
    // comes back exactly as the path names it.
    std::string folder = "/zel-missing";
    while (folder.size() <= 5000) folder += "/component-of-a-long-path";
    answer = [&](char* buffer, std::uint32_t* size) {
        return Report(folder + "/app", buffer, size);
    };
    EXPECT_EQ(AppLocationsMac::GetCurrentExecutableDirectory().string(), folder);
    EXPECT_EQ(queries, 3) << "one query that did not fit, one with the reported size";

    answer = [](char* buffer, std::uint32_t* size) {
        return Report("/elsewhere/app", buffer, size);
    };
    const Tavrin::Core::AppLocationsMacWithoutFixup withoutFixup;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(AppLocationsMac::GetCurrentExecutableDirectory().string(), folder);
        EXPECT_EQ(withoutFixup.GetPathToResources().string(), folder + "/../../../bin");
    }
    EXPECT_EQ(queries, 3);
}

}  // namespace

// Many threads make the first call at once, against a counting platform query linked in place
// of the real one.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "Zel/AppLocations/mac/AppLocationsMac.h"
#include "support/AppLayout.h"
#include "support/FakeExecutablePath.h"
#include "support/TempDir.h"

namespace {

using Tavrin::Core::AppLocations;

TEST(FirstCall, ConcurrentFirstCallersGetTheSameObjectAndThePlatformIsAskedOnce) {
    zeltest::TempDir dir;
    zeltest::MakeEntry(dir.path() / "X.app/Contents/MacOS");
    zeltest::MakeEntry(dir.path() / "X.app/Contents/Resources");
    zeltest::fakequery::AnswerPath((dir.path() / "X.app/Contents/MacOS/app").string());

    constexpr int kThreads = 16;
    std::atomic<bool> go{false};
    std::vector<const AppLocations*> seen(kThreads);
    std::vector<std::string> resources(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            while (!go.load()) std::this_thread::yield();
            seen[i] = &AppLocations::GetLocations();
            resources[i] = seen[i]->GetPathToResources().string();
        });
    }
    go = true;
    for (std::thread& thread : threads) thread.join();

    EXPECT_EQ(zeltest::fakequery::queries.load(), 1);
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(seen[i], seen[0]);
        EXPECT_EQ(resources[i], (dir.path() / "X.app/Contents/Resources").string());
    }
    const AppLocations& selected = *seen[0];
    EXPECT_EQ(typeid(selected), typeid(Tavrin::Core::AppLocationsMac));
}

}  // namespace

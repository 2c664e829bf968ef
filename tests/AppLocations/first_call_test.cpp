// Many threads make the first call at once, against a counting platform query linked in place
// of the real one; and a reader after the first call.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "Zel/AppLocations/mac/AppLocationsMac.h"
#include "internal/ForkSafeOnce.h"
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

// A thread that asks after another thread's first call, with nothing between the two that orders
// them (a relaxed flag), reads the value without the lock: the first call must have published all
// of it. ThreadSanitizer tells a value read before it was seen written.
TEST(FirstCall, AReaderAfterAnotherThreadsFirstCallSeesTheWholeValue) {
    struct Text {
        char bytes[64];
    };
    Tavrin::Core::internal::ForkSafeOnce<Text> once;
    std::atomic<bool> filled{false};
    Text seen{};
    std::thread filler([&] {
        once.Get([] {
            Text text{};
            std::strcpy(text.bytes, "filled");
            return text;
        });
        filled.store(true, std::memory_order_relaxed);
    });
    std::thread reader([&] {
        while (!filled.load(std::memory_order_relaxed)) std::this_thread::yield();
        seen = once.Get([] { return Text{}; });
    });
    filler.join();
    reader.join();
    EXPECT_STREQ(seen.bytes, "filled");
}

}  // namespace

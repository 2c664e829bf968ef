// Built with -fno-threadsafe-statics: many threads make the first call at once, and all must get
// the same object, however the caller was compiled.
#include <atomic>
#include <iostream>
#include <thread>
#include <vector>

#include "Zel/AppLocations/AppLocations.h"

int main() {
    constexpr int kThreads = 32;
    std::atomic<bool> go{false};
    std::vector<const Tavrin::Core::AppLocations*> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            while (!go.load()) std::this_thread::yield();
            seen[i] = &Tavrin::Core::AppLocations::GetLocations();
        });
    }
    go = true;
    for (std::thread& thread : threads) thread.join();
    for (const auto* locations : seen) {
        if (locations != seen[0]) {
            std::cout << "different objects\n";
            return 1;
        }
    }
    std::cout << "same object\n";
    return 0;
}

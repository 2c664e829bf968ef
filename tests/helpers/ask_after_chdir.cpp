// Changes its working folder to argv[1] before the first question, then prints the
// executable's folder:
//   zel-test-ask-after-chdir FOLDER
// With --during, a second thread moves between FOLDER and the starting folder while the first
// question is asked:
//   zel-test-ask-after-chdir --during FOLDER
// With --second-copy, it asks instead a second copy of the library, LIBRARY, that it loads by its
// path once in FOLDER:
//   zel-test-ask-after-chdir --second-copy FOLDER LIBRARY
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <iostream>
#include <thread>

#include "Zel/AppLocations/mac/AppLocationsMac.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--during") == 0) {
        const int start = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (start < 0) return 2;
        std::atomic<bool> moving{false};
        std::atomic<bool> done{false};
        std::thread mover([&] {
            while (!done) {
                if (chdir(argv[2]) != 0 || fchdir(start) != 0) break;
                moving = true;
            }
        });
        while (!moving) std::this_thread::yield();
        const Tavrin::ioPath folder =
            Tavrin::Core::AppLocationsMac::GetCurrentExecutableDirectory();
        done = true;
        mover.join();
        std::cout << folder << '\n';
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "--second-copy") == 0) {
        if (chdir(argv[2]) != 0) return 2;
        void* copy = dlopen(argv[3], RTLD_NOW | RTLD_LOCAL);
        using Ask = Tavrin::ioPath (*)();
        const auto ask = copy != nullptr
                             ? reinterpret_cast<Ask>(dlsym(copy,
                                                           "_ZN6Tavrin4Core15AppLocationsMac"
                                                           "29GetCurrentExecutableDirectoryEv"))
                             : nullptr;
        if (ask == nullptr) {
            std::cerr << dlerror() << '\n';
            return 1;
        }
        std::cout << ask() << '\n';
        return 0;
    }
    if (argc != 2 || chdir(argv[1]) != 0) return 2;
    std::cout << Tavrin::Core::AppLocationsMac::GetCurrentExecutableDirectory() << '\n';
    return 0;
}

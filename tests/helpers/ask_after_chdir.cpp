// Changes its working folder to argv[1] before the first question, then prints the
// executable's folder:
//   zel-test-ask-after-chdir FOLDER
// With --during, a second thread moves between FOLDER and the starting folder while the first
// question is asked:
//   zel-test-ask-after-chdir --during FOLDER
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
    if (argc != 2 || chdir(argv[1]) != 0) return 2;
    std::cout << Tavrin::Core::AppLocationsMac::GetCurrentExecutableDirectory() << '\n';
    return 0;
}

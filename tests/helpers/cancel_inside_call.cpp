// Cancels threads inside a call of the libraries and says what they left behind.
//   <program> canonical-form|canonical-path loop|pending PATH
//   <program> first-call
// The call is CanonicalPreferredPath(PATH), PATH.canonical_path(error) or the first
// GetLocations(). "loop": a hundred threads in turn make the call over and over, each cancelled
// while it does; "pending" (and first-call): one thread cancels itself, then makes the call once.
// Prints how many threads the cancellation ended, how many descriptors are open that were not
// before, and the executable's folder as the main thread then asks for it.
#include <dirent.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <system_error>

#include "Zel/AppLocations/mac/AppLocationsMac.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

using Tavrin::Core::AppLocations;
using Tavrin::Core::AppLocationsMac;

std::string what;
Tavrin::ioPath path;
std::atomic<bool> started{false};

void Call() {
    if (what == "canonical-form") {
        AppLocationsMac::CanonicalPreferredPath(path);
    } else if (what == "canonical-path") {
        std::error_code error;
        path.canonical_path(error);
    } else {
        AppLocations::GetLocations();
    }
}

#if defined(__SANITIZE_ADDRESS__)
// A cancellation unwinds without the throw at which the address sanitizer clears the marks of the
// frames that an unwinding leaves: they are cleared as the unwinding reaches this frame.
void ClearStackMarks(void*) { __asan_handle_no_return(); }
#endif

void* Loop(void*) {
#if defined(__SANITIZE_ADDRESS__)
    pthread_cleanup_push(ClearStackMarks, nullptr);
#endif
    started = true;
    for (;;) Call();
#if defined(__SANITIZE_ADDRESS__)
    pthread_cleanup_pop(0);
#endif
}

void* Pending(void*) {
#if defined(__SANITIZE_ADDRESS__)
    pthread_cleanup_push(ClearStackMarks, nullptr);
#endif
    pthread_cancel(pthread_self());
    Call();
#if defined(__SANITIZE_ADDRESS__)
    pthread_cleanup_pop(0);
#endif
    return nullptr;
}

int OpenDescriptors() {
    DIR* const table = opendir("/proc/self/fd");
    if (table == nullptr) std::abort();
    int count = 0;
    while (readdir(table) != nullptr) ++count;
    closedir(table);
    return count;
}

// True when the cancellation ended the thread.
bool Cancelled(void* (*body)(void*), bool cancelWhileInside) {
    started = false;
    pthread_t thread{};
    if (pthread_create(&thread, nullptr, body, nullptr) != 0) std::abort();
    if (cancelWhileInside) {
        while (!started) {
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
        while (std::chrono::steady_clock::now() < end) {
        }
        pthread_cancel(thread);
    }
    void* result = nullptr;
    pthread_join(thread, &result);
    return result == PTHREAD_CANCELED;
}

}  // namespace

int main(int argc, char** argv) {
    what = argc >= 2 ? argv[1] : "";
    const std::string when = argc == 4 ? argv[2] : "pending";
    if (!(argc == 4 && (what == "canonical-form" || what == "canonical-path") &&
          (when == "loop" || when == "pending")) &&
        !(argc == 2 && what == "first-call")) {
        std::cerr << "usage: " << argv[0] << " canonical-form|canonical-path loop|pending PATH\n"
                  << "       " << argv[0] << " first-call\n";
        return 2;
    }
    if (argc == 4) path = argv[3];
    // A thread that no cancellation ends would be waited for for ever.
    alarm(30);
    const bool loop = when == "loop";
    const int before = OpenDescriptors();
    int cancelled = 0;
    const int threads = loop ? 100 : 1;
    for (int i = 0; i < threads; ++i) cancelled += Cancelled(loop ? Loop : Pending, loop);
    const int left = OpenDescriptors() - before;
    std::cout << "threads: " << threads << "\nthreads the cancellation ended: " << cancelled
              << "\ndescriptors left: " << left << "\n";
    try {
        std::cout << "executable_directory: " << AppLocationsMac::GetCurrentExecutableDirectory()
                  << "\n";
    } catch (const std::system_error& error) {
        std::cout << "executable_directory: none, " << error.what() << "\n";
    }
    return 0;
}

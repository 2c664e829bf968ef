// Holds a thread inside the first call, in the platform query, where it holds no lock, while the
// main thread acts; against the library's objects with a scripted query that answers the
// program's own path.
//   <program> fork|_Fork|clone
// The main thread's own first call fails first (the query throws once), then it forks while the
// held thread fills: by fork(), or by _Fork() or a raw clone(2), which run no fork handlers. The
// child asks under an alarm.
//   <program> cancel-waiter
// A second thread waits for the held thread's fill and is cancelled while it waits; then the
// held thread goes on.
// Prints what happened as "key: value" lines; exits 0 once it could act as told.
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "Zel/AppLocations/mac/AppLocationsMac.h"
#include "child_process.h"
#include "support/FakeExecutablePath.h"

namespace {

using Tavrin::Core::AppLocations;
using Tavrin::Core::AppLocationsMac;
using zelhelpers::RawClone;

std::atomic<int> failuresLeft{0};
std::atomic<int> holdsLeft{0};
std::atomic<bool> inside{false};
std::atomic<bool> released{false};

std::string Answers() {
    const AppLocations& locations = AppLocations::GetLocations();
    return "resources: " + locations.GetPathToResources().string() +
           "\nexecutable_directory: " + AppLocationsMac::GetCurrentExecutableDirectory().string() +
           "\n";
}

void* Ask(void*) {
    AppLocations::GetLocations();
    return nullptr;
}

// Starts a thread that asks and is held in the query; returns once it is held.
pthread_t StartHeld() {
    holdsLeft = 1;
    pthread_t thread{};
    if (pthread_create(&thread, nullptr, Ask, nullptr) != 0) std::abort();
    while (!inside) sched_yield();
    return thread;
}

int ForkWhileHeld(pid_t (*makeChild)()) {
    failuresLeft = 1;
    try {
        AppLocations::GetLocations();
        std::cerr << "the first call did not fail\n";
        return 1;
    } catch (const std::system_error&) {
    }
    const pthread_t held = StartHeld();
    std::string childAnswer;
    const int status = zelhelpers::InChild(makeChild, 10, Answers, childAnswer);
    released = true;
    pthread_join(held, nullptr);
    const bool hung = WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM;
    const bool answered = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::cout << Answers() << "child: "
              << (hung       ? "hung"
                  : answered ? "answered"
                             : "failed")
              << "\nchild answered as its parent: " << (childAnswer == Answers() ? "yes" : "no")
              << "\n";
    return 0;
}

std::atomic<pid_t> waiterThread{0};
std::atomic<bool> waiterReturned{false};

void* Wait(void*) {
    waiterThread = static_cast<pid_t>(syscall(SYS_gettid));
    AppLocations::GetLocations();
    waiterReturned = true;
    pthread_testcancel();
    return nullptr;
}

// The line of the waiter's status that starts with `key`, as the kernel gives it.
std::string WaiterStatus(const std::string& key) {
    std::ifstream status("/proc/self/task/" + std::to_string(waiterThread) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, key.size(), key) == 0) return line.substr(key.size());
    }
    return {};
}

int CancelWaiter() {
    const pthread_t held = StartHeld();
    pthread_t waiter{};
    if (pthread_create(&waiter, nullptr, Wait, nullptr) != 0) std::abort();
    // Asleep: in the library's wait for the held thread's fill, the only place it can sleep.
    while (waiterThread == 0 || WaiterStatus("State:\t").compare(0, 1, "S") != 0) sched_yield();
    pthread_cancel(waiter);
    // Until the cancellation's signal is handled: where waiting were a cancellation point, that
    // ends the waiter.
    for (std::string pending; !(pending = WaiterStatus("SigPnd:\t")).empty() &&
                              pending.find_first_not_of("0") != std::string::npos;) {
        sched_yield();
    }
    released = true;
    pthread_join(held, nullptr);
    void* result = nullptr;
    pthread_join(waiter, &result);
    std::cout << Answers() << "waiter returned from the call: " << (waiterReturned ? "yes" : "no")
              << "\nthe cancellation ended the waiter: "
              << (result == PTHREAD_CANCELED ? "yes" : "no") << "\n";
    return 0;
}

}  // namespace

// The child of a fork holds copies of its parent's threads that it can never join: they are no
// leak of its own.
extern "C" const char* __tsan_default_options() { return "report_thread_leaks=0"; }

int main(int argc, char** argv) {
    const std::string mode = argc == 2 ? argv[1] : "";
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length < 0) return 66;
    const std::string path(self, static_cast<std::size_t>(length));
    zeltest::fakequery::Answer([path](char* buffer, std::uint32_t* size) {
        if (failuresLeft.fetch_sub(1) > 0) {
            throw std::system_error(EIO, std::generic_category(), "the first question fails");
        }
        if (holdsLeft.fetch_sub(1) > 0) {
            inside = true;
            while (!released) sched_yield();
        }
        return zeltest::fakequery::Report(path, buffer, size);
    });
    alarm(60);
    if (mode == "fork") return ForkWhileHeld(fork);
    if (mode == "_Fork") return ForkWhileHeld(_Fork);
    if (mode == "clone") return ForkWhileHeld(RawClone);
    if (mode == "cancel-waiter") return CancelWaiter();
    std::cerr << "usage: " << argv[0] << " fork|_Fork|clone|cancel-waiter\n";
    return 2;
}

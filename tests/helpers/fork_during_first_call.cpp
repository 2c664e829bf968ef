// Forks while another thread makes the first call, as a program that starts its helpers does.
//   <program> fork|cancel|_Fork|clone ROUNDS
// Each round is a fresh process, forked from this one, which never asks itself. In it a thread
// makes the first call; the main thread waits a time that grows from round to round across the
// length of that call, then ("cancel") cancels the thread, and forks: by fork(), or by _Fork() or a
// raw clone(2), which run no fork handlers. The child asks under an alarm and hands its answer to
// the round's process, which then asks too. Prints what was asked, the counts, and exits 0 when
// every child and every round answered, all alike. A child that hung is one the alarm ended; one
// that failed ended otherwise before it answered.
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "Zel/AppLocations/mac/AppLocationsMac.h"
#include "child_process.h"

namespace {

using zelhelpers::InChild;
using zelhelpers::RawClone;
using Clock = std::chrono::steady_clock;
using Tavrin::Core::AppLocations;
using Tavrin::Core::AppLocationsMac;

std::string Answer() {
    const AppLocations& locations = AppLocations::GetLocations();
    return "resources: " + locations.GetPathToResources().string() +
           "\nexecutables: " + locations.GetPathToExecutables().string() +
           "\nexecutable_directory: " + AppLocationsMac::GetCurrentExecutableDirectory().string() +
           "\n";
}

// The thread makes its call when the main thread starts to count.
std::atomic<bool> ready{false};
std::atomic<bool> go{false};
std::atomic<bool> returned{false};
std::atomic<Clock::rep> startedAt{0};
std::atomic<Clock::rep> returnedAt{0};

// Allocates and frees a block of each small size once. A thread's first allocations take locks
// of the whole process: glibc makes the thread's arena, under a lock that a fork waits for; the
// thread sanitizer's allocator fills the thread's cache of each size, under a lock that it does
// not guard across a fork, so that a child forked meanwhile hangs in its first allocation of that
// size. Done before the call, they leave the call the library's own work.
void WarmUpAllocator() {
    for (std::size_t size = 8; size <= 8192; size += size < 1024 ? 8 : 1024) {
        void* volatile block = std::malloc(size);
        std::free(block);
    }
}

void* FirstCall(void*) {
    WarmUpAllocator();
    ready = true;
    while (!go) {
    }
    startedAt = Clock::now().time_since_epoch().count();
    AppLocations::GetLocations();
    returnedAt = Clock::now().time_since_epoch().count();
    returned = true;
    return nullptr;
}

// What a round reports: its flags on the first line, its own answer after it.
struct Round {
    bool forkedDuringCall = false;
    bool cancelledDuringCall = false;
    bool childHung = false;
    bool childFailed = false;
    bool childDiffered = false;
    std::string answer;
    double callMicroseconds = 0;
};

// The main thread and the one that asks each on a processor of its own, where there are two:
// sharing one, the thread that asks would wait for the main thread to stop spinning.
void Spread(pthread_attr_t& asking) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2) return;
    int cpus[2] = {-1, -1};
    for (int cpu = 0, found = 0; cpu < CPU_SETSIZE && found < 2; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) cpus[found++] = cpu;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpus[0], &one);
    sched_setaffinity(0, sizeof one, &one);
    CPU_ZERO(&one);
    CPU_SET(cpus[1], &one);
    pthread_attr_setaffinity_np(&asking, sizeof one, &one);
}

// Runs in the round's own process. With `calibrate`, only times the first call.
Round RunRound(pid_t (*makeChild)(), bool cancel, bool calibrate, Clock::duration delay) {
    Round round;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    Spread(attributes);
    pthread_t thread{};
    if (pthread_create(&thread, &attributes, FirstCall, nullptr) != 0) std::abort();
    pthread_attr_destroy(&attributes);
    while (!ready) {
    }
    go = true;
    const Clock::time_point start = Clock::now();
    if (calibrate) {
        pthread_join(thread, nullptr);
        round.callMicroseconds = std::chrono::duration<double, std::micro>(
                                     Clock::duration(returnedAt.load() - startedAt.load()))
                                     .count();
        round.answer = Answer();
        return round;
    }
    while (Clock::now() - start < delay) {
    }
    round.forkedDuringCall = !returned;
    if (cancel) pthread_cancel(thread);

    std::string childAnswer;
    const int status = InChild(makeChild, 2, Answer, childAnswer);
    void* result = nullptr;
    pthread_join(thread, &result);
    round.cancelledDuringCall = result == PTHREAD_CANCELED;
    round.answer = Answer();
    round.childHung = WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM;
    round.childFailed = !round.childHung && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    round.childDiffered = !round.childHung && !round.childFailed && childAnswer != round.answer;
    return round;
}

std::string Encode(const Round& round) {
    return std::to_string(round.forkedDuringCall) + " " +
           std::to_string(round.cancelledDuringCall) + " " + std::to_string(round.childHung) + " " +
           std::to_string(round.childFailed) + " " + std::to_string(round.childDiffered) + " " +
           std::to_string(round.callMicroseconds) + "\n" + round.answer;
}

bool Decode(const std::string& text, Round& round) {
    const std::size_t newline = text.find('\n');
    if (newline == std::string::npos) return false;
    int flags[5] = {};
    if (std::sscanf(text.c_str(), "%d %d %d %d %d %lf", &flags[0], &flags[1], &flags[2], &flags[3],
                    &flags[4], &round.callMicroseconds) != 6) {
        return false;
    }
    round.forkedDuringCall = flags[0] != 0;
    round.cancelledDuringCall = flags[1] != 0;
    round.childHung = flags[2] != 0;
    round.childFailed = flags[3] != 0;
    round.childDiffered = flags[4] != 0;
    round.answer = text.substr(newline + 1);
    return true;
}

// Runs a round in a fresh process; false when that process did not report.
bool InFreshProcess(pid_t (*makeChild)(), bool cancel, bool calibrate, Clock::duration delay,
                    Round& round) {
    std::string report;
    // The round's own questions, after the child's, must not hang either.
    const int status = InChild(
        fork, 10, [&] { return Encode(RunRound(makeChild, cancel, calibrate, delay)); }, report);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && Decode(report, round);
}

}  // namespace

// The child of a fork holds copies of its parent's threads that it can never join: they are no
// leak of its own.
extern "C" const char* __tsan_default_options() { return "report_thread_leaks=0"; }

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    pid_t (*makeChild)() = fork;
    if (mode == "_Fork") {
        makeChild = _Fork;
    } else if (mode == "clone") {
        makeChild = RawClone;
    } else if (mode != "fork" && mode != "cancel") {
        std::cerr << "usage: " << argv[0] << " fork|cancel|_Fork|clone ROUNDS\n";
        return 2;
    }
    const bool cancel = mode == "cancel";
    const int rounds = std::atoi(argv[2]);

    // The length of the first call here, on a few fresh processes.
    double callMicroseconds = 0;
    std::string answer;
    for (int i = 0; i < 3; ++i) {
        Round calibration;
        if (!InFreshProcess(makeChild, cancel, true, {}, calibration)) {
            std::cerr << "a calibration round failed\n";
            return 1;
        }
        callMicroseconds = std::max(callMicroseconds, calibration.callMicroseconds);
        answer = calibration.answer;
    }

    int forkedDuringCall = 0;
    int cancelledDuringCall = 0;
    int childrenHung = 0;
    int childrenFailed = 0;
    int childrenDiffered = 0;
    int roundsFailed = 0;
    for (int i = 0; i < rounds; ++i) {
        // From no wait at all to half as long again as the call.
        const auto delay = std::chrono::duration<double, std::micro>(callMicroseconds * 1.5 * i /
                                                                     std::max(rounds - 1, 1));
        Round round;
        if (!InFreshProcess(makeChild, cancel, false,
                            std::chrono::duration_cast<Clock::duration>(delay), round) ||
            round.answer != answer) {
            ++roundsFailed;
            continue;
        }
        forkedDuringCall += round.forkedDuringCall;
        cancelledDuringCall += round.cancelledDuringCall;
        childrenHung += round.childHung;
        childrenFailed += round.childFailed;
        childrenDiffered += round.childDiffered;
    }
    std::cout << answer << "first call (microseconds): " << callMicroseconds
              << "\nrounds: " << rounds << "\nforked during the first call: " << forkedDuringCall
              << "\ncancelled during the first call: " << cancelledDuringCall
              << "\nchildren that hung: " << childrenHung
              << "\nchildren that failed: " << childrenFailed
              << "\nchildren that answered otherwise: " << childrenDiffered
              << "\nrounds that failed: " << roundsFailed << "\n";
    return childrenHung == 0 && childrenFailed == 0 && childrenDiffered == 0 && roundsFailed == 0
               ? 0
               : 1;
}

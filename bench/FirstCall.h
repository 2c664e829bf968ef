// The first question of a process, asked one way in each program that links this: through the
// library (FirstCallLibrary.cpp) or by hand (FirstCallByHand.cpp).
#ifndef ZEL_BENCH_FIRSTCALL_H
#define ZEL_BENCH_FIRSTCALL_H

#include <sys/resource.h>
#include <time.h>

#include <string>

namespace zelbench {

// What one question cost the process: the time it took and the page faults it took.
class Measure {
public:
    void Start() {
        minorFaults_ = MinorFaults();
        clock_gettime(CLOCK_MONOTONIC, &start_);
    }
    void Stop() {
        timespec end{};
        clock_gettime(CLOCK_MONOTONIC, &end);
        minorFaults_ = MinorFaults() - minorFaults_;
        nanoseconds_ = Nanoseconds(end) - Nanoseconds(start_);
    }
    long long nanoseconds() const { return nanoseconds_; }
    long minorFaults() const { return minorFaults_; }

private:
    static long long Nanoseconds(const timespec& time) {
        return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
    }
    static long MinorFaults() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt;
    }

    timespec start_{};
    long long nanoseconds_ = 0;
    long minorFaults_ = 0;
};

// Decides the layout as GetLocations() does on its first call: 0 for a finished bundle.
int SelectLayout();

// The canonical resources folder of the finished bundle the program lies in. With `measure`,
// the question is timed from its start until its answer is in hand, in whatever type it comes.
// With `checked`, the way by hand also makes sure, as the library always does, that the kernel's
// record names the running file here: a stat(2) of its text and one of /proc/self/exe compared.
std::string ResourcesFolder(Measure* measure = nullptr, bool checked = false);

// The canonical folder of the running executable, timed and checked the same way.
std::string ExecutableFolder(Measure* measure, bool checked);

}  // namespace zelbench

#endif  // ZEL_BENCH_FIRSTCALL_H

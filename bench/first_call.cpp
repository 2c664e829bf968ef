// One process's first question, started afresh for each measurement:
//   <program> nothing|select|resources|timed
// nothing: asks nothing, for the cost of the process itself; select: decides the layout (exit
// status 0 in a finished bundle); resources: asks for the resources folder; timed: the same,
// printing "<nanoseconds the question took> <answer>" on standard output.
#include <time.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "FirstCall.h"

namespace {

long long Nanoseconds(const timespec& time) {
    return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 64;
    const char* mode = argv[1];
    if (std::strcmp(mode, "nothing") == 0) return 0;
    if (std::strcmp(mode, "select") == 0) return zelbench::SelectLayout();
    if (std::strcmp(mode, "resources") == 0) return zelbench::ResourcesFolder().empty() ? 1 : 0;
    if (std::strcmp(mode, "timed") == 0) {
        timespec start{};
        timespec end{};
        clock_gettime(CLOCK_MONOTONIC, &start);
        const std::string folder = zelbench::ResourcesFolder();
        clock_gettime(CLOCK_MONOTONIC, &end);
        std::printf("%lld %s\n", Nanoseconds(end) - Nanoseconds(start), folder.c_str());
        return 0;
    }
    return 64;
}

// One process's first question, started afresh for each measurement:
//   <program> nothing|select|resources|print|timed|timed-folder|timed-checked|timed-folder-checked
// nothing: asks nothing, for the cost of the process itself; select: decides the layout (exit
// status 0 in a finished bundle); resources: asks for the resources folder; print: the same,
// printing the answer on standard output, as a program that uses it would; timed: the same,
// printing "<nanoseconds the question took> <minor page faults it took> <answer>" on standard
// output; timed-folder: the same for the executable's folder; timed-checked and
// timed-folder-checked: the same two, by hand checked as the library checks.
#include <cstdio>
#include <cstring>
#include <string>

#include "FirstCall.h"

namespace {

int PrintTimed(std::string (*question)(zelbench::Measure*, bool), bool checked) {
    zelbench::Measure measure;
    const std::string answer = question(&measure, checked);
    std::printf("%lld %ld %s\n", measure.nanoseconds(), measure.minorFaults(), answer.c_str());
    return answer.empty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 64;
    const char* mode = argv[1];
    if (std::strcmp(mode, "nothing") == 0) return 0;
    if (std::strcmp(mode, "select") == 0) return zelbench::SelectLayout();
    if (std::strcmp(mode, "resources") == 0) return zelbench::ResourcesFolder().empty() ? 1 : 0;
    if (std::strcmp(mode, "print") == 0) {
        const std::string answer = zelbench::ResourcesFolder();
        std::printf("%s\n", answer.c_str());
        return answer.empty() ? 1 : 0;
    }
    // Compared as they are: a string built here would take the heap's and the allocator's first
    // page faults off the question's account.
    if (std::strcmp(mode, "timed") == 0) return PrintTimed(zelbench::ResourcesFolder, false);
    if (std::strcmp(mode, "timed-checked") == 0) return PrintTimed(zelbench::ResourcesFolder, true);
    if (std::strcmp(mode, "timed-folder") == 0)
        return PrintTimed(zelbench::ExecutableFolder, false);
    if (std::strcmp(mode, "timed-folder-checked") == 0) {
        return PrintTimed(zelbench::ExecutableFolder, true);
    }
    return 64;
}

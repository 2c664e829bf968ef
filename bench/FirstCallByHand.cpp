#include <libgen.h>
#include <limits.h>
#include <linux/magic.h>
#include <stdlib.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <string>

#include "FirstCall.h"

namespace zelbench {

namespace {

bool Exists(const std::string& path) {
    struct stat entry {};
    return stat(path.c_str(), &entry) == 0;
}

std::string Canonical(const std::string& path) {
    char resolved[PATH_MAX];
    // A path that does not resolve comes back as given, so callers still have text to test or
    // return.
    return realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

// Whether /proc is the kernel's, so that its record of the program is one.
bool ProcIsTheKernels() {
    struct statfs system {};
    return statfs("/proc", &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
}

// Whether `record`, the kernel's record of the program, names the running file here.
bool NamesTheRunningFile(const char* record) {
    struct stat named {};
    struct stat running {};
    // Device and inode together identify a file, whatever path led to it.
    return stat(record, &named) == 0 && stat("/proc/self/exe", &running) == 0 &&
           named.st_dev == running.st_dev && named.st_ino == running.st_ino;
}

}  // namespace

// E, the two tests and the layout, the straightforward way.
int SelectLayout() {
    const std::string started =
        reinterpret_cast<const char*>(getauxval(AT_EXECFN));  // NOLINT(performance-no-int-to-ptr)
    const std::string e = Canonical(started.substr(0, started.rfind('/')));
    if (!Exists(Canonical(e + "/../MacOS"))) return 3;
    const std::string resources = Canonical(e + "/../Resources");
    const bool fixuped = Exists(resources) && !Exists(resources + "/nofixup");
    return fixuped ? 0 : 2;
}

std::string ResourcesFolder(Measure* measure, bool checked) {
    if (measure != nullptr) measure->Start();
    if (checked && !ProcIsTheKernels()) return {};
    char executable[PATH_MAX];
    const ssize_t size = readlink("/proc/self/exe", executable, sizeof executable);
    if (size <= 0 || size == sizeof executable) return {};
    const std::string text(executable, static_cast<std::size_t>(size));
    if (checked && !NamesTheRunningFile(text.c_str())) return {};
    std::string answer = Canonical(text.substr(0, text.rfind('/')) + "/../Resources");
    if (measure != nullptr) measure->Stop();
    return answer;
}

// The kernel's record has every link resolved, so its folder needs no resolution of its own.
std::string ExecutableFolder(Measure* measure, bool checked) {
    measure->Start();
    if (checked && !ProcIsTheKernels()) return {};
    char executable[PATH_MAX];
    const ssize_t size = readlink("/proc/self/exe", executable, sizeof executable - 1);
    if (size <= 0 || size == sizeof executable - 1) return {};
    executable[size] = '\0';
    if (checked && !NamesTheRunningFile(executable)) return {};
    std::string answer = dirname(executable);
    measure->Stop();
    return answer;
}

}  // namespace zelbench

// A double of the four macOS calls that the macOS executable-path query makes, so that the query
// runs on Linux: _NSGetExecutablePath, issetugid, proc_pidpath and statfs, each as its manual page
// describes it (proc_pidpath answers with the kernel's record of this process's executable,
// statfs with the type of file system alone).
#ifndef ZEL_TESTS_SUPPORT_MACPLATFORMDOUBLE_H
#define ZEL_TESTS_SUPPORT_MACPLATFORMDOUBLE_H

#include <string>

// macOS declares it in <unistd.h>; glibc has none.
extern "C" int issetugid(void);

namespace zeltest {
namespace macplatform {

// What _NSGetExecutablePath reports from now on: `path`, as given. Until then, the path that
// execve(2) was given for this process (AT_EXECFN), which is what macOS reports: the path by
// which the program was started, links and all.
void ReportStartedPath(const std::string& path);

// Whether issetugid() reports raised privileges from now on. Until then, it does not.
void ReportRaisedPrivileges(bool raised);

}  // namespace macplatform
}  // namespace zeltest

#endif  // ZEL_TESTS_SUPPORT_MACPLATFORMDOUBLE_H

// Starts a real process and collects what it printed.
#ifndef ZEL_TESTS_SUPPORT_PROCESS_H
#define ZEL_TESTS_SUPPORT_PROCESS_H

#include <map>
#include <string>
#include <vector>

namespace zeltest {

struct ProcessResult {
    int exitCode = -1;  // -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// Runs `program` exactly as written (absolute, or relative to `workingDir`), with `program` as
// argv[0] followed by `args`. An empty `workingDir` keeps the current one.
ProcessResult Run(const std::string& program, const std::vector<std::string>& args = {},
                  const std::string& workingDir = "");

// The "key: value" lines of the probe's text output.
std::map<std::string, std::string> ParseKeyValues(const std::string& text);

}  // namespace zeltest

#endif  // ZEL_TESTS_SUPPORT_PROCESS_H

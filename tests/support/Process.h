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
// argv[0] followed by `args`. An empty `workingDir` keeps the current one; a `user` other than
// -1 runs it as that user and group id (which needs root).
ProcessResult Run(const std::string& program, const std::vector<std::string>& args = {},
                  const std::string& workingDir = "", int user = -1);

// `text` with every "$R" replaced by `root` and every "$E" by `exeDir`.
std::string Expand(std::string text, const std::string& root, const std::string& exeDir);

// The "key: value" lines of the probe's text output, each value unescaped. A key that comes
// twice throws: one line could then have passed itself off as another.
std::map<std::string, std::string> ParseKeyValues(const std::string& text);

}  // namespace zeltest

#endif  // ZEL_TESTS_SUPPORT_PROCESS_H

/*
 * Runs a child program with both output streams captured, and prepares or decodes the text that
 * tests exchange with it. Run forks, drains two pipes until both close, and only then reaps the
 * child. Expand fills placeholders in, while ParseKeyValues splits printed lines and passes each
 * value through Unescape.
 */
#include "Process.h"

#include <grp.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace zeltest {

ProcessResult Run(const std::string& program, const std::vector<std::string>& args,
                  const std::string& workingDir, int user) {
    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");

    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    // These pointers refer into words, which must stay unchanged until execv.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        close(outPipe[0]);
        close(errPipe[0]);
        // Changing folder before execv makes a relative program path resolve against workingDir.
        // Failures leave through _exit, which skips the exit handlers and stdio buffers inherited
        // from the parent.
        if (!workingDir.empty() && chdir(workingDir.c_str()) != 0) _exit(126);
        // The user id goes last, because giving up root first would take away the right to change
        // the groups.
        if (user != -1 && (setgroups(0, nullptr) != 0 || setgid(static_cast<gid_t>(user)) != 0 ||
                           setuid(static_cast<uid_t>(user)) != 0)) {
            _exit(125);
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // While the parent held a write end open, read would never report end of file and the loop
    // below would not finish.
    close(outPipe[1]);
    close(errPipe[1]);

    ProcessResult result;
    // Both pipes are watched together, so a child that fills one cannot block while the parent
    // waits on the other.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char chunk[4096];
            const ssize_t n = read(fds[i].fd, chunk, sizeof chunk);
            if (n > 0) {
                sinks[i]->append(chunk, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                // poll skips negative descriptors and clears their revents, so a finished stream
                // stays out of the loop.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string Expand(std::string text, const std::string& root, const std::string& exeDir) {
    for (const auto& [key, value] : {std::pair{std::string("$R"), root}, {"$E", exeDir}}) {
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
            text.replace(at, key.size(), value);
            // Resuming after the inserted value keeps a root that contains "$R" from being
            // expanded again without end.
            at += value.size();
        }
    }
    return text;
}

namespace {

// The value as the probe's text escapes it, decoded: \\, \n, \t and \xNN.
std::string Unescape(const std::string& text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is kept.
        if (text[i] != '\\' || i + 1 == text.size()) {
            bytes += text[i];
            continue;
        }
        const char kind = text[++i];
        if (kind == 'n') {
            bytes += '\n';
        } else if (kind == 't') {
            bytes += '\t';
        } else if (kind == 'x' && i + 2 < text.size()) {
            // For \x41 the two digits give 65, the letter A; stoi throws if neither digit can be
            // read.
            bytes += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            bytes += kind;
        }
    }
    return bytes;
}

}  // namespace

std::map<std::string, std::string> ParseKeyValues(const std::string& text) {
    std::map<std::string, std::string> values;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // The first separator decides: "a: b: c" has key "a" and value "b: c".
        const std::size_t colon = line.find(": ");
        if (colon == std::string::npos) continue;
        const std::string key = line.substr(0, colon);
        if (values.count(key) != 0) throw std::runtime_error("a second line for " + key);
        values[key] = Unescape(line.substr(colon + 2));
    }
    return values;
}

}  // namespace zeltest

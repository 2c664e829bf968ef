/*
 * Stands in for the platform's path query with an answer that tests can swap at run time. Answer
 * stores a function under the mutex, and GetExecutablePath counts the call, then copies and runs
 * that function.
 */
#include "FakeExecutablePath.h"

#include <cstring>
#include <mutex>
#include <utility>

namespace zeltest {
namespace fakequery {

std::atomic<int> queries{0};

namespace {

std::mutex mutex;
std::function<int(char*, std::uint32_t*)> current;

}  // namespace

void Answer(std::function<int(char*, std::uint32_t*)> answer) {
    const std::lock_guard<std::mutex> lock(mutex);
    current = std::move(answer);
}

void AnswerPath(const std::string& path) {
    Answer([path](char* buffer, std::uint32_t* size) { return Report(path, buffer, size); });
}

int Report(const std::string& path, char* buffer, std::uint32_t* size) {
    // The size includes the NUL: "/a/app" has 6 characters, so a size of 6 yields -1 and reports
    // 7.
    if (path.size() + 1 > *size) {
        std::strncpy(buffer, "/scribbled/over/app", *size);
        *size = static_cast<std::uint32_t>(path.size() + 1);
        return -1;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return 0;
}

}  // namespace fakequery
}  // namespace zeltest

namespace Tavrin::Core::platform {
int GetExecutablePath(char* buffer, std::uint32_t* size, bool* canonical) {
    *canonical = false;
    ++zeltest::fakequery::queries;
    std::function<int(char*, std::uint32_t*)> answer;
    {
        const std::lock_guard<std::mutex> lock(zeltest::fakequery::mutex);
        answer = zeltest::fakequery::current;
    }
    // Called with the mutex released, so an answer may itself call Answer without deadlock.
    return answer(buffer, size);
}
}  // namespace Tavrin::Core::platform

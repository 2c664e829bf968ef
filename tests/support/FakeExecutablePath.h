// A scripted platform query, linked in place of the real one into tests that link the
// library's objects.
#ifndef ZEL_TESTS_SUPPORT_FAKEEXECUTABLEPATH_H
#define ZEL_TESTS_SUPPORT_FAKEEXECUTABLEPATH_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace zeltest {
namespace fakequery {

// How often the library asked.
extern std::atomic<int> queries;

// What the queries answer from now on.
void Answer(std::function<int(char* buffer, std::uint32_t* size)> answer);
void AnswerPath(const std::string& path);

// Answers with `path` like the platform does: -1 and the size needed when it does not fit,
// after scribbling over the buffer, which must then not be taken for a path.
int Report(const std::string& path, char* buffer, std::uint32_t* size);

}  // namespace fakequery
}  // namespace zeltest

#endif  // ZEL_TESTS_SUPPORT_FAKEEXECUTABLEPATH_H

// Join and parent_path against Boost.Filesystem's version-3 path, on any bytes: the input is
// split at its first NUL into a left and a right operand (the right one may hold more NULs).
#define BOOST_FILESYSTEM_VERSION 3
#include <boost/filesystem/path.hpp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Zel/filesystem/ioPath.h"

namespace {

void ExpectSame(const char* what, const std::string& ours, const std::string& theirs,
                const std::string& input) {
    if (ours == theirs) return;
    std::fprintf(stderr, "%s of %zu bytes differs: ours \"%s\", Boost's \"%s\"\n", what,
                 input.size(), ours.c_str(), theirs.c_str());
    std::abort();
}

void ExpectSameParent(const std::string& text, const std::string& input) {
    ExpectSame("parent_path", Tavrin::ioPath(text).parent_path().string(),
               boost::filesystem::path(text).parent_path().string(), input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string left = input.substr(0, split);
    const std::string right = split == std::string::npos ? "" : input.substr(split + 1);

    const std::string joined = (Tavrin::ioPath(left) / right).string();
    ExpectSame("join", joined, (boost::filesystem::path(left) / right).string(), input);
    ExpectSameParent(left, input);
    ExpectSameParent(right, input);
    ExpectSameParent(joined, input);
    return 0;
}

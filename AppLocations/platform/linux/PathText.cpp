/*
 * Takes paths apart as text, without asking the file system, and reads a link's target whole,
 * whatever its length.
 */
#include "platform/linux/PathText.h"

#include <unistd.h>

#include <cstddef>

namespace Tavrin {
namespace Core {
namespace platform {

std::string Lexical(std::string_view path, bool dotDot) {
    std::string text;
    text.reserve(path.size());
    std::size_t at = 0;
    while (at < path.size()) {
        if (path[at] == '/') {
            ++at;
            continue;
        }
        std::size_t end = path.find('/', at);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view component = path.substr(at, end - at);
        if (dotDot && component == ".." && path[0] == '/') {
            // With "/a/b" so far, ".." leaves "/a"; at the root nothing is left to remove, so
            // "/.." ends as "/". A relative path keeps its "..".
            text.erase(text.empty() ? 0 : text.rfind('/'));
        } else if (component != ".") {
            if (!text.empty() || path[0] == '/') text += '/';
            text += component;
        }
        at = end;
    }
    if (text.empty() && !path.empty() && path[0] == '/') text.push_back('/');
    return text;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool ReadLink(const char* link, std::string& path, int at) {
    path.assign(256, '\0');
    for (;;) {
        const ssize_t n = readlinkat(at, link, path.data(), path.size());
        if (n < 0) return false;
        // readlinkat() cuts a long target without an error, so a full buffer may hold only part of
        // it: 256 bytes read into 256 means another try with 512.
        if (static_cast<std::size_t>(n) < path.size()) {
            path.resize(static_cast<std::size_t>(n));
            return true;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin

#define BOOST_FILESYSTEM_VERSION 3
#include "Zel/filesystem/ioPath.h"

#include <limits.h>
#include <stdlib.h>

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>
#include <cerrno>
#include <ostream>
#include <utility>

namespace fs = boost::filesystem;

namespace Tavrin {

namespace {

[[noreturn]] void ThrowFor(std::error_code error, const char* what, const std::string& path) {
    throw std::system_error(error, std::string(what) + ": \"" + path + "\"");
}

}  // namespace

ioPath::ioPath(const char* text) : text_(text) {}
ioPath::ioPath(const std::string& text) : text_(text) {}
ioPath::ioPath(std::string&& text) noexcept : text_(std::move(text)) {}

// The append of Boost.Filesystem's v3 path, in one allocation: a separator goes between the two
// unless the left one is empty or ends in one, or the right one starts with one.
ioPath ioPath::operator/(const ioPath& rhs) const {
    if (rhs.text_.empty()) return *this;
    const bool separator = !text_.empty() && text_.back() != '/' && rhs.text_.front() != '/';
    std::string joined;
    joined.reserve(text_.size() + separator + rhs.text_.size());
    joined += text_;
    if (separator) joined += '/';
    joined += rhs.text_;
    return ioPath(std::move(joined));
}

ioPath ioPath::parent_path() const { return ioPath(fs::path(text_).parent_path().string()); }

// realpath(3) resolves the whole path in one call of the C library, where a walk of our own would
// ask the file system once more for every component it has already resolved.
ioPath ioPath::canonical_path(std::error_code& error) const {
    char resolved[PATH_MAX];
    if (realpath(text_.c_str(), resolved) == nullptr) {
        error.assign(errno, std::generic_category());
        return {};
    }
    error.clear();
    return ioPath(resolved);
}

ioPath ioPath::canonical_path() const {
    std::error_code error;
    ioPath resolved = canonical_path(error);
    if (error) ThrowFor(error, "canonical_path", text_);
    return resolved;
}

// "/" is the only separator on POSIX, and already the preferred one.
ioPath& ioPath::make_preferred() { return *this; }

bool ioPath::exists(const ioPath& path) {
    boost::system::error_code ec;
    const fs::file_status status = fs::status(fs::path(path.text_), ec);
    if (status.type() == fs::status_error) {
        ThrowFor(std::error_code(ec.value(), std::generic_category()), "exists", path.text_);
    }
    return fs::exists(status);
}

std::ostream& operator<<(std::ostream& out, const ioPath& path) { return out << path.string(); }

}  // namespace Tavrin

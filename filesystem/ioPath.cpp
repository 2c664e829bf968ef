// Built on Boost.Filesystem's v3 path: its append keeps an absolute right operand as further
// components, which std::filesystem and Boost's v4 do not.
#define BOOST_FILESYSTEM_VERSION 3
#include "Zel/filesystem/ioPath.h"

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>
#include <ostream>
#include <system_error>
#include <utility>

namespace fs = boost::filesystem;

namespace Tavrin {

namespace {

[[noreturn]] void throwFor(const boost::system::error_code& ec, const char* what,
                           const std::string& path) {
    throw std::system_error(std::error_code(ec.value(), std::generic_category()),
                            std::string(what) + ": \"" + path + "\"");
}

}  // namespace

ioPath::ioPath(const char* text) : text_(text) {}
ioPath::ioPath(const std::string& text) : text_(text) {}
ioPath::ioPath(std::string&& text) noexcept : text_(std::move(text)) {}

ioPath ioPath::operator/(const ioPath& rhs) const {
    fs::path joined(text_);
    joined /= rhs.text_;
    return ioPath(std::move(joined).string());
}

ioPath ioPath::parent_path() const { return ioPath(fs::path(text_).parent_path().string()); }

ioPath ioPath::canonical_path() const {
    boost::system::error_code ec;
    fs::path resolved = fs::canonical(fs::path(text_), ec);
    if (ec) throwFor(ec, "canonical_path", text_);
    return ioPath(std::move(resolved).string());
}

ioPath& ioPath::make_preferred() {
    fs::path preferred(std::move(text_));
    preferred.make_preferred();
    text_ = std::move(preferred).string();
    return *this;
}

bool ioPath::exists(const ioPath& path) {
    boost::system::error_code ec;
    const fs::file_status status = fs::status(fs::path(path.text_), ec);
    if (status.type() == fs::status_error) throwFor(ec, "exists", path.text_);
    return fs::exists(status);
}

std::ostream& operator<<(std::ostream& out, const ioPath& path) { return out << path.string(); }

}  // namespace Tavrin

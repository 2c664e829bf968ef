// ioPath: a path held as narrow text, the value type that every Zel library takes and returns.
//
//   Tavrin::ioPath resources = Tavrin::ioPath("/Applications/X.app") / "Contents" / "Resources";
//   if (Tavrin::ioPath::exists(resources)) use(resources.canonical_path());
//
// The text is kept exactly as given: nothing is normalised unless an operation says so. Only
// canonical_path() and exists() touch the file system. Values are independent copies; a const
// value may be used from any number of threads at once.
#ifndef ZEL_FILESYSTEM_IOPATH_H
#define ZEL_FILESYSTEM_IOPATH_H

#include <iosfwd>
#include <string>
#include <system_error>

#include "Zel/filesystem/export.h"

namespace Tavrin {

class ZEL_FILESYSTEM_EXPORT ioPath {
public:
    ioPath() = default;
    // Both keep the text as it stands, trailing separator included.
    ioPath(const char* text);             // NOLINT(google-explicit-constructor): paths read as text
    ioPath(const std::string& text);      // NOLINT(google-explicit-constructor)
    ioPath(std::string&& text) noexcept;  // NOLINT(google-explicit-constructor)

    // The left operand with the right one appended as further components, with a separator
    // between them unless one is already there ("/a" / "b" and "/a/" / "b" are "/a/b"). An
    // absolute right operand is appended too ("/a" / "/b" is "/a/b"), an empty one adds
    // nothing, and ".." stays a literal component.
    ioPath operator/(const ioPath& rhs) const;

    // The path less its last component and the separators before it, as Boost.Filesystem's
    // version-3 path answers: "/a/b" gives "/a", "/a/b/" gives "/a/b", "/a" gives "/", and "/",
    // "a" and "" give "". "//name" is a network root name, so "//name/a" gives "//name/".
    ioPath parent_path() const;

    // The absolute path of the same entry, with symbolic links, "." and ".." resolved through
    // the file system and no trailing separator; relative paths are taken from the current
    // working folder, and "//" is the root folder as the kernel takes it. Throws
    // std::system_error when the path cannot be resolved (a missing entry, a file where a folder
    // is expected, an empty path, a path longer than PATH_MAX or holding a NUL, an entry reached
    // through /proc's links into another tree, such as another mount namespace's root, that has
    // no name in this one). Safe from any thread, including one with a file descriptor table of
    // its own; a thread cancelled in it leaves no descriptor open.
    ioPath canonical_path() const;
    // The same, reporting failure through `error` (and returning an empty path) instead of
    // throwing; it throws only std::bad_alloc.
    ioPath canonical_path(std::error_code& error) const;

    // Rewrites separators to the platform's preferred one (a no-op on POSIX).
    ioPath& make_preferred();

    // True when the file system has an entry (file, folder or anything else) at the path,
    // following symbolic links; false whenever no entry can be reached there: none is there,
    // access to a folder on the way is denied, the links loop, a name is too long, a file stands
    // where a folder is expected, the path holds a NUL. Throws std::system_error only when the
    // system runs out of memory for the look-up.
    static bool exists(const ioPath& path);
    // The same, never throwing: false with `why` set to the look-up's error (ENOENT for a plain
    // missing entry, EACCES, ELOOP, ENOMEM...), true with `why` cleared.
    static bool exists(const ioPath& path, std::error_code& why) noexcept;

    const std::string& string() const noexcept { return text_; }
    const char* c_str() const noexcept { return text_.c_str(); }
    bool empty() const noexcept { return text_.empty(); }

    friend bool operator==(const ioPath& a, const ioPath& b) noexcept { return a.text_ == b.text_; }
    friend bool operator!=(const ioPath& a, const ioPath& b) noexcept { return a.text_ != b.text_; }

private:
    std::string text_;
};

// Writes the text unchanged, without quotes.
ZEL_FILESYSTEM_EXPORT std::ostream& operator<<(std::ostream& out, const ioPath& path);

}  // namespace Tavrin

#endif  // ZEL_FILESYSTEM_IOPATH_H

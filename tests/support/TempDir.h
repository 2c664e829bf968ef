// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. Its path is canonical, so tests can compare against it directly.
#ifndef ZEL_TESTS_SUPPORT_TEMPDIR_H
#define ZEL_TESTS_SUPPORT_TEMPDIR_H

#include <filesystem>
#include <string>

namespace zeltest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Creates `path` and its missing parents as folders, or as an empty file when `file` is set.
void MakeEntry(const std::filesystem::path& path, bool file = false);

}  // namespace zeltest

#endif  // ZEL_TESTS_SUPPORT_TEMPDIR_H

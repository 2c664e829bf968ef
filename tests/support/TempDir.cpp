#include "TempDir.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <stdexcept>

namespace zeltest {

namespace fs = std::filesystem;

TempDir::TempDir() {
    // What the tests lay out is run by other users too (setpriv): its folders are made as under
    // the usual umask, whatever the developer's.
    umask(022);
    // A space in the name keeps every test honest about quoting.
    std::string pattern = (fs::temp_directory_path() / "zel test.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = fs::canonical(pattern);
}

TempDir::~TempDir() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void MakeEntry(const fs::path& path, bool file) {
    if (!file) {
        fs::create_directories(path);
        return;
    }
    fs::create_directories(path.parent_path());
    std::ofstream{path};
}

}  // namespace zeltest

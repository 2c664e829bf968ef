// The layouts' own paths below the executable's folder, computed from what is known of that
// folder, against the full canonical form of the joined path, for each state of the entry.
#define BOOST_FILESYSTEM_VERSION 3
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <boost/filesystem/operations.hpp>
#include <filesystem>
#include <string>

#include "Zel/AppLocations/mac/AppLocationsMac.h"
#include "mac/ExecutableDirectory.h"
#include "support/FakeExecutablePath.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Tavrin::Core::internal::CanonicalBelowExecutableDirectory;

// A path that cannot be resolved, such as a missing entry, a dangling link or a loop, comes back
// exactly as joined, with its ".." parts still in it. The function under test has to return that
// same spelling.
std::string FullCanonicalForm(const std::string& path) {
    try {
        return boost::filesystem::canonical(path).string();
    } catch (...) {
        return path;
    }
}

// Puts `state` at `entry`, whatever was there before.
void Put(const fs::path& entry, const std::string& state, const fs::path& root) {
    // remove_all takes away a link itself and does not follow it, so "elsewhere" survives the link
    // states. "missing" matches none of the tests below and leaves the entry absent.
    fs::remove_all(entry);
    if (state == "folder") zeltest::MakeEntry(entry);
    if (state == "file") zeltest::MakeEntry(entry, true);
    if (state == "link-to-folder") fs::create_directory_symlink(root / "elsewhere", entry);
    if (state == "relative-link") fs::create_directory_symlink("../../elsewhere", entry);
    if (state == "dangling-link") fs::create_symlink(root / "nowhere", entry);
    // The target is the entry's own name, looked up in the entry's own folder, so it leads back to
    // itself.
    if (state == "link-loop") fs::create_symlink(entry.filename(), entry);
}

TEST(BelowExecutableDirectory, SameAnswerAsTheFullCanonicalFormInEveryState) {
    zeltest::TempDir dir;
    const fs::path root = dir.path();
    zeltest::MakeEntry(root / "R/X.app/Contents/MacOS");
    zeltest::MakeEntry(root / "elsewhere");
    // Reported through a link to the bundle's folder, so E differs from the started path.
    fs::create_directory_symlink(root / "R/X.app/Contents", root / "Contents-link");
    zeltest::fakequery::AnswerPath((root / "Contents-link/MacOS/app").string());
    const std::string e = Tavrin::Core::AppLocationsMac::GetCurrentExecutableDirectory().string();
    ASSERT_EQ(e, (root / "R/X.app/Contents/MacOS").string());

    const struct {
        int levelsUp;
        const char* name;
    } questions[] = {{0, "bin"}, {1, "Resources"}, {1, "MacOS"}, {3, "bin"}, {2, "Contents"}};
    for (const auto& q : questions) {
        std::string joined = e;
        for (int level = 0; level < q.levelsUp; ++level) joined += "/..";
        joined += std::string("/") + q.name;
        // Dropping ".." by text is sound because e was just asserted to be free of links: three
        // levels up and "bin" gives root/R/bin.
        const fs::path entry = fs::path(joined).lexically_normal();
        // These two names lie on the path of e itself: one level up and "MacOS" is e again. Put
        // would delete the folder being asked about, so they are compared as they stand.
        if (q.name != std::string("MacOS") && q.name != std::string("Contents")) {
            for (const char* state : {"missing", "folder", "file", "link-to-folder",
                                      "relative-link", "dangling-link", "link-loop"}) {
                Put(entry, state, root);
                EXPECT_EQ(CanonicalBelowExecutableDirectory(q.levelsUp, q.name).string(),
                          FullCanonicalForm(joined))
                    << joined << " as " << state;
            }
        } else {
            EXPECT_EQ(CanonicalBelowExecutableDirectory(q.levelsUp, q.name).string(),
                      FullCanonicalForm(joined))
                << joined;
        }
    }
    // A null name asks for the folder itself. The parent of the root is the root, so once the
    // levels exceed the depth of e the answer stays "/".
    for (int levelsUp = 0; levelsUp < 12; ++levelsUp) {
        std::string joined = e;
        for (int level = 0; level < levelsUp; ++level) joined += "/..";
        EXPECT_EQ(CanonicalBelowExecutableDirectory(levelsUp, nullptr).string(),
                  FullCanonicalForm(joined))
            << levelsUp << " levels up, to the root and beyond";
    }
}

}  // namespace

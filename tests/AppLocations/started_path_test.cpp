// How the program was started decides which path the executable's folder comes from: the
// started path when it names the running program, the kernel's record of the program otherwise.
#include <gtest/gtest.h>
#include <limits.h>
#include <link.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/AppLayout.h"
#include "support/Emulated.h"
#include "support/Process.h"
#include "support/Sanitized.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A process started by a relative path that changes its working folder before the first
// question still gets its own folder.
struct ChdirCase {
    const char* name;
    const char* moveTo;               // relative to the test's folder; absolute stays as it is
    const char* underQemu = nullptr;  // why qemu-user cannot show it, if it cannot
};

class ChangedWorkingFolder : public testing::TestWithParam<ChdirCase> {};

TEST_P(ChangedWorkingFolder, StillReportsTheFolderItWasStartedFrom) {
    if (zeltest::kEmulated && GetParam().underQemu != nullptr) GTEST_SKIP() << GetParam().underQemu;
    zeltest::TempDir dir;
    const zeltest::Shape plain{"D", "D", {}, {}};
    const fs::path exe = zeltest::LayOut(dir.path(), plain, ZEL_TEST_ASK_AFTER_CHDIR);
    // The same relative path names another copy of the program from there.
    zeltest::LayOut(dir.path() / "decoy", plain, ZEL_TEST_ASK_AFTER_CHDIR);

    const zeltest::ProcessResult run =
        zeltest::Run("D/app", {(dir.path() / GetParam().moveTo).string()}, dir.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, exe.parent_path().string() + "\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangedWorkingFolder,
                         testing::Values(ChdirCase{"Stays", "."}, ChdirCase{"ToRoot", "/"},
                                         ChdirCase{"WhereThePathNamesAnotherCopy", "decoy",
                                                   zeltest::kQemuAnswersProcSelfExe},
                                         ChdirCase{"IntoItsOwnFolder", "D"}),
                         [](const auto& info) { return info.param.name; });

// Started by a relative path through a link while a second thread moves the working folder to
// where the same path names another link: every run gets the link's folder as the process
// started, never a relative one nor the other link's.
TEST(StartedPath, ARelativeStartThroughALinkIsTakenWhereTheProcessStarted) {
    zeltest::TempDir dir;
    const zeltest::Shape plain{"D", "D", {}, {}};
    zeltest::LayOut(dir.path(), plain, ZEL_TEST_ASK_AFTER_CHDIR);
    zeltest::LayOut(dir.path() / "decoy", plain, ZEL_TEST_ASK_AFTER_CHDIR);
    for (const fs::path& root : {dir.path(), dir.path() / "decoy"}) {
        zeltest::MakeEntry(root / "other");
        fs::create_symlink(root / "D/app", root / "other/app");
    }
    for (int run = 0; run < 100; ++run) {
        const zeltest::ProcessResult result = zeltest::Run(
            "other/app", {"--during", (dir.path() / "decoy").string()}, dir.path().string());
        ASSERT_EQ(result.exitCode, 0) << result.err;
        ASSERT_EQ(result.out, (dir.path() / "other").string() + "\n") << "run " << run;
    }
}

// Loaded by dlopen() after the start, the library cannot know which folder a relative start
// was taken against: the kernel's record answers, never a link found in the working folder of
// the moment (anyone's link in a shared folder), and a start through a link loses the link's
// folder. Loaded with the program, the link's folder is kept (the test above). A copy loaded by
// dlmopen() into a namespace of its own, or a second copy loaded from another path beside the
// one the program brought in, is loaded later too.
struct LaterLoad {
    const char* name;
    const char* program;  // started through a link to it, other/app
    const char* mode;     // its first argument
    const char* moveTo;   // relative to the test's folder
    bool secondCopy;      // loads a copy of the library, else the plugin
};

class LoadedLater : public testing::TestWithParam<LaterLoad> {};

TEST_P(LoadedLater, ARelativeStartGivesTheKernelsRecord) {
    const LaterLoad& c = GetParam();
    if (zeltest::kSanitized && !c.secondCopy && std::strstr(c.mode, "namespace") != nullptr) {
        GTEST_SKIP()
            << "a sanitizer's runtime cannot be loaded again into a namespace of dlmopen's";
    }
    if (ZEL_TEST_STATIC_BUILD && c.secondCopy) {
        GTEST_SKIP() << "built as static archives, there is no shared library to load a copy of";
    }
    zeltest::TempDir dir;
    const fs::path exe = zeltest::LayOut(dir.path(), {"D", "D", {}, {}}, c.program);
    for (const fs::path& root : {dir.path(), dir.path() / "decoy"}) {
        zeltest::MakeEntry(root / "other");
        fs::create_symlink(exe, root / "other/app");
    }
    // Another file of the library's, under another name and folder: it names itself by its SONAME.
    const fs::path copy = dir.path() / "copy" / fs::path(ZEL_TEST_APPLOCATIONS_LIB).filename();
    zeltest::MakeEntry(copy.parent_path());
    if (c.secondCopy) fs::copy_file(ZEL_TEST_APPLOCATIONS_LIB, copy);
    const zeltest::ProcessResult run = zeltest::Run(
        "other/app",
        {c.mode, (dir.path() / c.moveTo).string(), c.secondCopy ? copy.string() : ZEL_TEST_PLUGIN},
        dir.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, exe.parent_path().string() + "\n");
}

const LaterLoad kLaterLoads[] = {
    {"Stays", ZEL_TEST_LOAD_PLUGIN, "--after-chdir", ".", false},
    {"WhereThePathNamesAnotherLink", ZEL_TEST_LOAD_PLUGIN, "--after-chdir", "decoy", false},
    {"InANamespaceOfItsOwn", ZEL_TEST_LOAD_PLUGIN, "--after-chdir-in-a-new-namespace", "decoy",
     false},
    {"AsASecondCopyByAnotherPath", ZEL_TEST_ASK_AFTER_CHDIR, "--second-copy", "decoy", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, LoadedLater, testing::ValuesIn(kLaterLoads),
                         [](const auto& info) { return info.param.name; });

// The probe's answer for the layout and the executable's folder.
void ExpectProbed(const zeltest::ProcessResult& run, const std::string& layout,
                  const std::string& folder) {
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    auto answers = zeltest::ParseKeyValues(run.out);
    EXPECT_EQ(answers["layout"], layout);
    EXPECT_EQ(answers["executable_directory"], folder);
}

// Started through a link whose folder resolves to 4,092 bytes, the executable's path is the 4,096
// bytes of the buffer it is first asked into, with no room for its NUL: asked again on the heap.
// Only AddressSanitizer sees a byte written past the buffer; everywhere, the folder is the link's.
TEST(StartedPath, APathOfExactlyTheBuffersSizeIsAskedForAgain) {
    // The loader's $ORIGIN comes from /proc/self/exe, which qemu-user cannot resolve this long.
    if (zeltest::kEmulated) GTEST_SKIP() << zeltest::kQemuAnswersProcSelfExe;
    zeltest::TempDir dir;
    const fs::path exe = zeltest::LayOut(dir.path() / "bundle", zeltest::BundleShape());
    fs::path folder = dir.path();
    while (folder.string().size() < 4092 - 201) folder /= std::string(200, 'd');
    folder /= std::string(4092 - folder.string().size() - 1, 'e');
    ASSERT_EQ(folder.string().size(), 4092u);
    fs::create_directories(folder);
    fs::create_directory_symlink(folder, dir.path() / "short");
    // Named by the short way only: its own path, 4,096 bytes, is too long to name.
    const fs::path link = dir.path() / "short/app";
    fs::create_symlink(exe, link);
    const zeltest::ProcessResult run = zeltest::Run(link.string(), {"--layout", "bundle"});
    fs::remove(link);
    ExpectProbed(run, "bundle", folder.string());
}

// fexecve() and execveat() leave a descriptor's name (/dev/fd/3, /dev/fd/3/MacOS/app,
// /proc/self/fd/3) as the started path, also while that descriptor is still open in the
// program and names it.
class StartedThroughADescriptor : public testing::TestWithParam<const char*> {};

TEST_P(StartedThroughADescriptor, TheFolderIsTheBundles) {
    if (zeltest::kEmulated && std::string(GetParam()).rfind("execveat", 0) == 0)
        GTEST_SKIP() << zeltest::kQemuHasNoExecveat;
    zeltest::TempDir dir;
    const fs::path exe = zeltest::LayOut(dir.path(), zeltest::BundleShape());
    ExpectProbed(zeltest::Run(ZEL_TEST_LAUNCH, {GetParam(), exe.string()}), "bundle",
                 exe.parent_path().string());
}

INSTANTIATE_TEST_SUITE_P(Modes, StartedThroughADescriptor,
                         testing::Values("fexecve", "execveat-empty", "execveat-dir",
                                         "execveat-dir-cloexec", "proc-fd"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

// The dynamic loader that `program`, built for this target as the test is, names for itself.
std::string Interpreter(const fs::path& program) {
    std::ifstream in(program, std::ios::binary);
    ElfW(Ehdr) header{};
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    for (int i = 0; in && i < header.e_phnum; ++i) {
        ElfW(Phdr) entry{};
        in.seekg(static_cast<std::streamoff>(header.e_phoff + i * header.e_phentsize));
        in.read(reinterpret_cast<char*>(&entry), sizeof entry);
        if (entry.p_type != PT_INTERP) continue;
        std::string path(entry.p_filesz, '\0');
        in.seekg(static_cast<std::streamoff>(entry.p_offset));
        in.read(path.data(), static_cast<std::streamsize>(path.size()));
        return path.c_str();  // up to its NUL
    }
    return {};
}

// Started by hand through the loader, the kernel's record names the loader, not the program.
// The kernel's list of mappings writes a newline in a name as "\\012": the name must come back
// as its bytes.
struct LoaderCase {
    const char* name;
    const char* folder;  // the bundle's folder, below the test's folder
    bool absolute;       // the program given to the loader by its absolute path
};

class StartedThroughTheLoader : public testing::TestWithParam<LoaderCase> {};

TEST_P(StartedThroughTheLoader, TheFolderIsTheProgramsNotTheLoaders) {
    const std::string loader = Interpreter(zeltest::ProbeProgram());
    ASSERT_FALSE(loader.empty()) << "the probe names no loader";
    zeltest::TempDir dir;
    const fs::path exe = zeltest::LayOut(dir.path() / GetParam().folder, zeltest::BundleShape());
    const std::string program = GetParam().absolute
                                    ? exe.string()
                                    : std::string(GetParam().folder) + "/X.app/Contents/MacOS/app";
    ExpectProbed(zeltest::Run(loader, {program}, dir.path().string()), "bundle",
                 exe.parent_path().string());
}

INSTANTIATE_TEST_SUITE_P(Paths, StartedThroughTheLoader,
                         testing::Values(LoaderCase{"Absolute", "t", true},
                                         LoaderCase{"Relative", "t", false},
                                         LoaderCase{"NewlineInTheName", "a\nb", true}),
                         [](const auto& info) { return info.param.name; });

// A folder without a space on its way, for a "#!" line, which ends its program at the first
// space: a link to the test's folder.
class SpaceFreeLink {
public:
    explicit SpaceFreeLink(const fs::path& target) {
        std::string pattern = (fs::temp_directory_path() / "zel-link.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        fs::create_directory_symlink(target, path());
    }
    ~SpaceFreeLink() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    SpaceFreeLink(const SpaceFreeLink&) = delete;
    SpaceFreeLink& operator=(const SpaceFreeLink&) = delete;

    fs::path path() const { return folder_ / "to"; }

private:
    fs::path folder_;
};

enum class ScriptStart { Absolute, ThroughPath, Relative, ThroughALinkInAnotherFolder };
const char* const kScriptStartNames[] = {"Absolute", "ThroughPath", "Relative",
                                         "ThroughALinkInAnotherFolder"};

// The interpreter of a script is the running program; the started path names the script, or a
// link to it, whose folder is no folder of the running program's.
class ScriptInterpreter : public testing::TestWithParam<ScriptStart> {};

TEST_P(ScriptInterpreter, TheFolderIsTheInterpretersHoweverTheScriptIsStarted) {
    zeltest::TempDir dir;
    const fs::path exe =
        zeltest::LayOut(dir.path(), zeltest::BundleShape(), ZEL_TEST_REPORT_SECURE);
    const SpaceFreeLink link(dir.path());
    zeltest::MakeEntry(dir.path() / "scripts/run", true);
    std::ofstream(dir.path() / "scripts/run")
        << "#!" << (link.path() / fs::relative(exe, dir.path())).string() << "\n";
    fs::permissions(dir.path() / "scripts/run", fs::perms::owner_exec, fs::perm_options::add);

    zeltest::ProcessResult run;
    switch (GetParam()) {
        case ScriptStart::Absolute:
            run = zeltest::Run((dir.path() / "scripts/run").string());
            break;
        case ScriptStart::ThroughPath:
            run = zeltest::Run("/bin/sh", {"-c", "PATH=\"$1:$PATH\" exec run", "sh",
                                           (dir.path() / "scripts").string()});
            break;
        case ScriptStart::Relative:
            run = zeltest::Run("scripts/run", {}, dir.path().string());
            break;
        case ScriptStart::ThroughALinkInAnotherFolder:
            zeltest::MakeEntry(dir.path() / "links");
            fs::create_symlink(dir.path() / "scripts/run", dir.path() / "links/run");
            run = zeltest::Run((dir.path() / "links/run").string());
            break;
    }
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "secure: 0\n" + exe.parent_path().string() + "\n");
}

INSTANTIATE_TEST_SUITE_P(Ways, ScriptInterpreter,
                         testing::Values(ScriptStart::Absolute, ScriptStart::ThroughPath,
                                         ScriptStart::Relative,
                                         ScriptStart::ThroughALinkInAnotherFolder),
                         [](const auto& info) {
                             return kScriptStartNames[static_cast<int>(info.param)];
                         });

constexpr const char* kUnshare = "/usr/bin/unshare";

// Runs `script` with `args` as $1... in a private mount namespace, so that what it mounts is
// seen by nobody else and goes with it.
zeltest::ProcessResult InPrivateMounts(const std::string& script,
                                       const std::vector<std::string>& args) {
    std::vector<std::string> words{"--mount", "--propagation", "private", "/bin/sh",
                                   "-c",      script,          "sh"};
    words.insert(words.end(), args.begin(), args.end());
    return zeltest::Run(kUnshare, words);
}

// Why no private mount namespace can be had here; empty when one can.
std::string NoPrivateMounts() {
    if (geteuid() != 0) return "needs root to mount in a private mount namespace";
    if (!fs::exists(kUnshare)) return std::string(kUnshare) + " is not installed";
    const zeltest::ProcessResult run = InPrivateMounts("mount -t tmpfs none /mnt", {});
    if (run.exitCode != 0) return "cannot make a private mount namespace here: " + run.err;
    return {};
}

// Cases that mount in a private mount namespace, skipped where none can be had.
class PrivateMounts : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        const std::string why = NoPrivateMounts();
        if (!why.empty()) GTEST_SKIP() << why;
    }
};

// Without /proc the loader cannot expand $ORIGIN in the run path: the libraries' folder is
// handed over in $2. The sanitizers read their options from /proc/self/environ, and
// LeakSanitizer cannot work without /proc: without_proc DIR leaves in DIR, where /proc would be,
// only that file, telling it not to run.
constexpr const char* kWithoutProc =
    "without_proc() { mkdir \"$1/self\" && "
    "printf 'ASAN_OPTIONS=detect_leaks=0\\0' >\"$1/self/environ\"; }; "
    "export LD_LIBRARY_PATH=\"$2\"; ";
constexpr const char* kNoProc = "mount -t tmpfs none /proc && without_proc /proc && ";
constexpr const char* kAddressSanitizerWithoutProc =
    "AddressSanitizer without /proc takes the unwinding of the error thrown for a use of the stack "
    "after its scope";

// With /proc hidden there is no kernel's record to check the started path against.
class WithoutProc : public PrivateMounts {};

TEST_P(WithoutProc, ARelativeStartGivesTheStartedPathsFolder) {
    const bool throughLoader = GetParam();
    if (zeltest::kEmulated && !throughLoader) GTEST_SKIP() << zeltest::kQemuAnswersProcSelfExe;
    zeltest::TempDir dir;
    const fs::path exe = zeltest::LayOut(dir.path(), zeltest::BundleShape());
    const std::string start = throughLoader ? Interpreter(exe) + " " : "";
    const zeltest::ProcessResult run = InPrivateMounts(
        std::string(kWithoutProc) +
            "mount -t tmpfs none /proc && without_proc /proc && cd \"$1\" && exec " + start +
            "X.app/Contents/MacOS/app",
        {dir.path().string(), (dir.path() / "X.app/Contents/Frameworks").string()});
    ExpectProbed(run, "bundle", exe.parent_path().string());
}

INSTANTIATE_TEST_SUITE_P(Starts, WithoutProc, testing::Bool(), [](const auto& info) {
    return info.param ? "ThroughTheLoader" : "Directly";
});

// What getcwd(3), given PATH_MAX bytes, says in the folder `levels` below `root`; empty where it
// names the folder.
std::string GetcwdErrorIn(const fs::path& root, const std::vector<std::string>& levels) {
    const fs::path before = fs::current_path();
    fs::current_path(root);
    for (const std::string& level : levels) {
        if (chdir(level.c_str()) != 0) throw std::runtime_error("cannot enter " + level);
    }
    char folder[PATH_MAX];
    const std::string error = getcwd(folder, sizeof folder) == nullptr ? std::strerror(errno) : "";
    fs::current_path(before);
    return error;
}

// A folder deeper than PATH_MAX can be started from (by a relative path) but named by nothing:
// the question fails instead of answering with a relative folder that moves with the working
// folder, and says why: with no /proc, getcwd(3)'s own error there. A folder that fits is named,
// even where the program's path in it does not fit, and the kernel's record of the program cannot
// be read; but only while that path names the running file: not once the file is removed, nor
// where the started path names a script whose interpreter is the long path.
enum class LongStart { Directly, WithoutProc, RemovedBeforeTheQuestion, AsAScriptsInterpreter };

struct LongPathCase {
    const char* name;
    std::size_t folderSize;   // of the folder's whole path
    std::size_t programSize;  // of the program's file name
    LongStart start;
    const char* failure;  // what the error says; null where the folder is named
};

class LongPath : public testing::TestWithParam<LongPathCase> {};

TEST_P(LongPath, AFolderLongerThanPathMaxIsAnErrorAndOneThatFitsIsNamed) {
    const LongPathCase& c = GetParam();
    if (c.start == LongStart::WithoutProc) {
        const std::string why = NoPrivateMounts();
        if (!why.empty()) GTEST_SKIP() << why;
        if (zeltest::kAddressSanitized) GTEST_SKIP() << kAddressSanitizerWithoutProc;
    }
    if (zeltest::kEmulated && c.start == LongStart::AsAScriptsInterpreter)
        GTEST_SKIP() << zeltest::kQemuAnswersProcSelfExe;
    zeltest::TempDir dir;
    // Levels of 200 bytes, the last one shorter to end at folderSize; created level by level,
    // relative to the one above, since no path that long can be given whole.
    std::vector<std::string> levels;
    std::size_t size = dir.path().string().size();
    while (size < c.folderSize) {
        levels.emplace_back(std::min<std::size_t>(200, c.folderSize - size), 'a');
        size += levels.back().size() + 1;
    }
    std::string script = "set -e; cd \"$1\"";
    for (const std::string& level : levels) script += "; mkdir " + level + "; cd -P " + level;
    const std::string program(c.programSize, 'P');
    script += "; cp \"$3\" ./" + program + "; export LD_LIBRARY_PATH=\"$2\"; ";
    switch (c.start) {
        case LongStart::Directly:
            script += "exec env ./" + program;
            break;
        case LongStart::WithoutProc:
            script = std::string(kWithoutProc) + kNoProc + script + "exec env ./" + program;
            break;
        case LongStart::RemovedBeforeTheQuestion:
            script += "mkfifo \"$1/go\"; ./" + program + " \"$1/go\" & exec 3>\"$1/go\"; rm ./" +
                      program + "; exec 3>&-; wait $!";
            break;
        case LongStart::AsAScriptsInterpreter:
            // The kernel finds a relative interpreter from the working folder.
            script += "printf '#!./%s\\n' " + program + " >\"$1/run\"; chmod +x \"$1/run\"; " +
                      "exec \"$1/run\"";
            break;
    }
    const fs::path lib = fs::path(ZEL_TEST_APPLOCATIONS_LIB).parent_path();
    const std::vector<std::string> args{dir.path().string(), lib.string(), ZEL_TEST_ASK_WHEN_TOLD};
    zeltest::ProcessResult run;
    if (c.start == LongStart::WithoutProc) {
        run = InPrivateMounts(script, args);
        EXPECT_NE(run.err.find(": " + GetcwdErrorIn(dir.path(), levels) + "\n"), std::string::npos)
            << run.err;
    } else {
        std::vector<std::string> words{"-c", script, "bash"};
        words.insert(words.end(), args.begin(), args.end());
        run = zeltest::Run("/bin/bash", words);
    }
    zeltest::Run("/bin/rm", {"-rf", (dir.path() / levels.front()).string()});
    if (c.failure == nullptr) {
        std::string folder = dir.path().string();
        for (const std::string& level : levels) folder += "/" + level;
        ASSERT_LT(folder.size(), static_cast<std::size_t>(PATH_MAX));
        ASSERT_GT(folder.size() + 1 + program.size(), static_cast<std::size_t>(PATH_MAX));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, folder + "\n");
    } else {
        EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.failure), std::string::npos) << run.err;
    }
}

constexpr const char* kTooLong = "File name too long";

INSTANTIATE_TEST_SUITE_P(
    Sizes, LongPath,
    testing::Values(LongPathCase{"FolderLongerThanPathMax", 4300, 1, LongStart::Directly, kTooLong},
                    LongPathCase{"FolderLongerThanPathMaxWithoutProc", 4300, 1,
                                 LongStart::WithoutProc,
                                 "the folder it was started in is not known"},
                    LongPathCase{"FolderThatFitsAProgramPathThatDoesNot", 4050, 100,
                                 LongStart::Directly, nullptr},
                    LongPathCase{"ProgramPathThatDoesNotFitRemovedBeforeTheQuestion", 4050, 100,
                                 LongStart::RemovedBeforeTheQuestion, "No such file or directory"},
                    LongPathCase{"ScriptWhoseInterpretersPathDoesNotFit", 4050, 100,
                                 LongStart::AsAScriptsInterpreter, kTooLong}),
    [](const auto& info) { return info.param.name; });

// The mounts that make `root` a root to run the system's programs in: the system's own folders
// as they are here (links into /usr, or folders of their own) and /proc, mounted or missing. The
// script names `root` as `at`.
std::string SystemMountsIn(const fs::path& root, bool withProc, const std::string& at = "$1") {
    zeltest::MakeEntry(root / "usr");
    zeltest::MakeEntry(root / "proc");
    std::string mounts = "mount --bind -o ro /usr \"" + at + "/usr\"";
    for (const char* top : {"bin", "lib", "lib32", "lib64", "libx32"}) {
        const fs::path system = fs::path("/") / top;
        if (fs::is_symlink(system)) {
            fs::create_symlink(fs::read_symlink(system), root / top);
        } else if (fs::is_directory(system)) {
            zeltest::MakeEntry(root / top);
            mounts += std::string(" && mount --bind -o ro /") + top + " \"" + at + "/" + top + "\"";
        }
    }
    const std::string environment = withProc ? "" : kWithoutProc;
    mounts += withProc ? " && mount -t proc proc \"" + at + "/proc\""
                       : " && without_proc \"" + at + "/proc\"";
    return environment + mounts;
}

// "//app" is a root name and a file in it: the file lies in "/", wherever the working folder is.
class InTheRoot : public PrivateMounts {};

TEST_P(InTheRoot, StartedAsDoubleSlashNameTheFolderIsTheRoot) {
    const bool withProc = GetParam();
    if (zeltest::kEmulated && !withProc) GTEST_SKIP() << zeltest::kQemuAnswersProcSelfExe;
    zeltest::TempDir dir;
    const fs::path root = dir.path() / "root";
    // A bundle's folders beside it: the entries below "/" are "/MacOS" and "/Resources".
    zeltest::LayOut(root, {".", ".", {"MacOS", "Resources"}, {}});
    const zeltest::ProcessResult run =
        InPrivateMounts(SystemMountsIn(root, withProc) +
                            " && exec /usr/sbin/chroot \"$1\" /bin/sh -c 'cd /usr && exec //app'",
                        // Not "/": the loader takes it for a missing folder once a first library
                        // is not found there.
                        {root.string(), "/."});
    ExpectProbed(run, "bundle", "/");
    EXPECT_EQ(zeltest::ParseKeyValues(run.out)["resources"], "/Resources");
}

INSTANTIATE_TEST_SUITE_P(Proc, InTheRoot, testing::Bool(),
                         [](const auto& info) { return info.param ? "Mounted" : "Missing"; });

// A file system whose inode numbers need more than 32 bits (XFS's default, btrfs, NFS): an
// overlay of the test's folder under a tmpfs, with xino=on, which gives the lower layer's entries
// numbers above 2^32. A 32-bit program without large-file support gets EOVERFLOW from stat(2)
// for each of them. The bundle lies in the lower layer, the links in the upper one.
struct WideInodeStart {
    const char* name;
    const char* setUp;       // run in the overlay's root first
    const char* start;       // the path started, relative to the overlay's root
    const char* layout;      // what the probe selects
    const char* folder;      // E, relative to the overlay's root
    const char* macosEntry;  // whether the probe finds E/../MacOS
};

const WideInodeStart kWideInodeStarts[] = {
    {"ByItsPath", ":", "X.app/Contents/MacOS/app", "bundle", "X.app/Contents/MacOS", "yes"},
    {"ThroughALinkInAnotherFolder",
     "mkdir links && ln -s \"$PWD/X.app/Contents/MacOS/app\" links/app", "links/app", "unbundled",
     "links", "no"},
    {"ThroughALinkedBundle", "ln -s \"$PWD/X.app\" Linked.app", "Linked.app/Contents/MacOS/app",
     "bundle", "X.app/Contents/MacOS", "yes"},
};

class WideInodeNumbers : public testing::TestWithParam<WideInodeStart> {};

TEST_P(WideInodeNumbers, TheFolderTheLayoutAndWhatExistsAreRight) {
    const std::string why = NoPrivateMounts();
    if (!why.empty()) GTEST_SKIP() << why;
    const WideInodeStart& c = GetParam();
    zeltest::TempDir dir;
    zeltest::LayOut(dir.path() / "lower", zeltest::BundleShape());
    zeltest::MakeEntry(dir.path() / "lower/X.app/Contents/Resources/fonts.conf", true);
    zeltest::MakeEntry(dir.path() / "upper");
    zeltest::MakeEntry(dir.path() / "merged");
    const fs::path merged = dir.path() / "merged";
    // Mounts only in a mount namespace that the kernel says is not the test's (3 otherwise); 77:
    // no such overlay here. The inode number of E's folder comes first, as "inode: N".
    const zeltest::ProcessResult run = InPrivateMounts(
        "[ \"$(readlink /proc/self/ns/mnt)\" != \"$3\" ] || exit 3; "
        "mount -t tmpfs none \"$1/upper\" && mkdir \"$1/upper/data\" \"$1/upper/work\" || exit 2; "
        "mount -t overlay none -o \"lowerdir=$1/lower,upperdir=$1/upper/data,"
        "workdir=$1/upper/work,xino=on\" \"$1/merged\" || exit 77; "
        "cd \"$1/merged\" && " +
            std::string(c.setUp) +
            " || exit 2; "
            "printf 'inode: %s\\n' \"$(stat -c %i X.app/Contents/MacOS)\"; "
            "exec \"$1/merged/$2\" --explain",
        {dir.path().string(), c.start, fs::read_symlink("/proc/self/ns/mnt").string()});
    if (run.exitCode == 77)
        GTEST_SKIP() << "cannot mount an overlay with xino=on here: " << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    auto answers = zeltest::ParseKeyValues(run.out);
    if (std::stoull(answers["inode"]) <= 0xffffffffULL) {
        GTEST_SKIP() << "the overlay's inode numbers fit in 32 bits here (" << answers["inode"]
                     << ")";
    }
    EXPECT_EQ(answers["layout"], c.layout);
    EXPECT_EQ(answers["executable_directory"], (merged / c.folder).string());
    EXPECT_EQ(answers["explain.macos_entry_found"], c.macosEntry);
    if (std::string(c.layout) == "bundle") {
        EXPECT_EQ(answers["resources"], (merged / "X.app/Contents/Resources").string());
        EXPECT_EQ(answers["explain.resources_found"], "yes");
        EXPECT_EQ(answers["explain.nofixup_marker_found"], "no");
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, WideInodeNumbers, testing::ValuesIn(kWideInodeStarts),
                         [](const auto& info) { return info.param.name; });

// A program whose own path is longer than PATH_MAX has no record of the kernel's to fall back on:
// started through a link in the root, the folder is the link's, "/"; through a descriptor's name
// that no text shows (a link to /proc/self/fd, or to a descriptor in it), the question fails.
struct LongProgramStart {
    const char* name;
    const char* start;  // run by sh in the root, with /l a link to the program
    bool named;         // "/", else "File name too long"
};

class LongProgram : public testing::TestWithParam<LongProgramStart> {};

TEST_P(LongProgram, StartedThroughALinkInTheRoot) {
    const std::string why = NoPrivateMounts();
    if (!why.empty()) GTEST_SKIP() << why;
    zeltest::TempDir dir;
    const fs::path root = dir.path() / "root";
    zeltest::LayOut(root, {".", ".", {"MacOS", "Resources"}, {}});
    // 21 levels of 200 bytes, reached by relative links that each fit: /d leads to the 15th,
    // /l from there to the program.
    const std::string level(200, 'a');
    std::string script = SystemMountsIn(root, true) + " && cd \"$1\"";
    std::string toFifteenth;
    std::string below;
    for (int i = 1; i <= 21; ++i) {
        script += " && mkdir " + level + " && cd -P " + level;
        (i <= 15 ? toFifteenth : below) += level + "/";
    }
    script += " && cp \"$1/app\" app && cd \"$1\" && ln -s " + toFifteenth + " d && ln -s d/" +
              below + "app l && ln -s /proc/self/fd fd && ln -s /proc/self/fd/7 fd7" +
              " && LD_LIBRARY_PATH=/. exec /usr/sbin/chroot \"$1\" /bin/sh -c '" +
              GetParam().start + "'";
    const zeltest::ProcessResult run = InPrivateMounts(script, {root.string()});
    zeltest::Run("/bin/rm", {"-rf", (root / level).string()});
    if (GetParam().named) {
        ExpectProbed(run, "bundle", "/");
    } else {
        EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("File name too long"), std::string::npos) << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, LongProgram,
                         testing::Values(LongProgramStart{"ThroughALink", "exec /l", true},
                                         LongProgramStart{"ThroughALinkToTheDescriptorsFolder",
                                                          "exec 7</l; exec /fd/7", false},
                                         LongProgramStart{"ThroughALinkToADescriptor",
                                                          "exec 7</l; exec /fd7", false}),
                         [](const auto& info) { return info.param.name; });

// Started the ways sandboxes, launchers and daemons start programs, the executable's folder names
// where the program lies, or the question fails and says why: never a relative folder, a
// descriptor's or a memory file's name, nor a folder that the kernel's record names elsewhere.
// Each script gets the test's folder with a bundle in it ($1), the bundle's Frameworks ($2), the
// launcher ($3), valgrind ($4), setpriv ($5) and the program's dynamic loader ($6); the program
// (zel-test-ask-when-told) prints its folder or why there is none, and fails otherwise where the
// question left its thread's cancellation disabled or a descriptor open. In a chroot, the root is
// $1/root, a plain folder or a mount of its own (as package builders and containers make it),
// laid out with the system's folders and /proc.
enum class Needs {
    nothing,
    privateMounts,
    privateMountsAndSetpriv,
    chrootAndSetpriv,
    chrootOnAMountAndSetpriv,
    withoutProc,
    withoutProcAndSetpriv,
    valgrind
};

struct HostileStart {
    const char* name;
    Needs needs;
    std::string script;
    const char* folder;   // below the test's folder (absolute: the chroot's); null when it fails
    const char* failure;  // what the error says then
    const char* underQemu = nullptr;  // why qemu-user cannot show it, if it cannot
};

constexpr const char* kBundled = "X.app/Contents/MacOS";

// Starts the program by `start`, then mounts over its folder a copy holding another file of its
// name before the question.
std::string MountedOverAfterTheStart(const std::string& start) {
    return "mkdir \"$1/over\" && cp \"$1/X.app/Contents/MacOS/app\" \"$1/over/\" && "
           "mkfifo \"$1/go\" || exit 2; \"" +
           start +
           "\" \"$1/go\" & exec 3>\"$1/go\"; "
           "mount --bind \"$1/over\" \"$1/X.app/Contents/MacOS\"; exec 3>&-; wait $!";
}

// Lays `setUp` out (in $1/locked, searchable as yet), starts `program` there as an unprivileged
// user, then makes $1/locked a folder that user may not search and runs `then` before the question.
std::string LockedAfterAnUnprivilegedStart(const std::string& setUp, const std::string& program,
                                           const std::string& then) {
    return "chmod 755 \"$1\" && mkdir \"$1/locked\" && " + setUp +
           " && mkfifo -m 666 \"$1/go\" || exit 2; LD_LIBRARY_PATH=\"$2\" \"$5\" --reuid=65534 "
           "--regid=65534 --clear-groups \"$1/locked/" +
           program + "\" \"$1/go\" & exec 3>\"$1/go\"; chmod 700 \"$1/locked\" && " + then +
           "; exec 3>&-; wait $!";
}

// Starts `program` (a command whose last words start the program) once `setUp` has laid the
// tmpfs on $1/mnt out, and holds it before its question while the file `removed` (if any) is
// removed and that mount detached; then runs `then`, and lets the program ask.
std::string DetachedBeforeTheQuestion(const std::string& setUp, const std::string& program,
                                      const std::string& then = ":",
                                      const std::string& removed = "") {
    return "mount -t tmpfs -o mode=755 none \"$1/mnt\" && " + setUp +
           " && mkfifo -m 666 \"$1/go\" || exit 2; " + program + " \"$1/go\" & exec 3>\"$1/go\"; " +
           (removed.empty() ? "" : "rm " + removed + "; ") + "umount -l \"$1/mnt\" && " + then +
           "; exec 3>&-; wait $!";
}

// Lays `tree` out in another mount namespace, on a tmpfs at $1/mnt there, then runs `here` in
// this one with $! the process that keeps that namespace, until `here` ends.
std::string WithAnotherMountNamespace(const std::string& tree, const std::string& here) {
    return std::string(kUnshare) +
           " --mount --propagation private sh -c 'mount -t tmpfs none \"$1/mnt\" && " + tree +
           " && : >\"$1/ready\" && exec sleep 60' sh \"$1\" & "
           "for i in $(seq 200); do [ -e \"$1/ready\" ] && break; sleep 0.05; done; " +
           here + "; status=$?; kill $!; exit $status";
}

// A folder whose path is longer than the first guess at the size of the kernel's record.
const std::string kLongFolder = std::string(150, 'l') + "/" + std::string(150, 'm');
const std::string kLongBundled = kLongFolder + "/" + kBundled;
// A mount point whose name holds what /proc/self/mountinfo writes in octal: a space, a tab, a
// backslash and a newline.
const std::string kOddMountPoint = "m a\tb\\c\nd";
const std::string kLockedInOddMount = "locked/" + kOddMountPoint + "/X.app/Contents/MacOS";

// $1/links/app, a link to the program.
const std::string kLinkInLinks =
    "mkdir \"$1/links\" && ln -s \"$1/X.app/Contents/MacOS/app\" \"$1/links/app\" && ";
// Started through $1/cwd/app, $1/cwd a link to /proc/self/cwd, from $1/links.
const std::string kThroughTheWorkingFolder =
    kLinkInLinks + "ln -s /proc/self/cwd \"$1/cwd\" && cd \"$1/links\" && exec \"$1/cwd/app\"";

// In the chroot, the bundle below /locked, which only root may search, started from its own
// folder as nobody.
const std::string kAsNobodyBelowALockedFolderInTheChroot =
    "mkdir -m 700 \"$1/root/locked\" && cp -R \"$1/X.app\" \"$1/root/locked/\" && "
    "exec /usr/sbin/chroot \"$1/root\" /bin/sh -c 'cd /locked/X.app/Contents && "
    "LD_LIBRARY_PATH=Frameworks exec \"$0\" --reuid=65534 --regid=65534 --clear-groups "
    "MacOS/app' \"$5\"";

const HostileStart kHostileStarts[] = {
    {"ByStandardInput", Needs::nothing, "exec /dev/stdin <\"$1/X.app/Contents/MacOS/app\"",
     kBundled, nullptr},
    // A descriptor's name reached by ".." or through a link to /dev among the folders; the
    // program holds the descriptor.
    {"ByADescriptorsNameWithDotDot", Needs::nothing,
     "exec 3<\"$1/X.app/Contents/MacOS/app\" && exec /dev/../dev/fd/3", kBundled, nullptr},
    {"ByADescriptorsNameThroughALinkToDev", Needs::nothing,
     "ln -s /dev \"$1/dev\" && exec 3<\"$1/X.app/Contents/MacOS/app\" && exec \"$1/dev/fd/3\"",
     kBundled, nullptr},
    {"ThroughALinkToADescriptorsNameWithDotDot", Needs::nothing,
     "ln -s /dev/../proc/self/fd/3 \"$1/fd3\" && exec 3<\"$1/X.app/Contents/MacOS/app\" && "
     "exec \"$1/fd3\"",
     kBundled, nullptr},
    {"FromAFolderOfMoreThan256Bytes", Needs::nothing,
     "mkdir -p \"$1/" + kLongFolder + "\" && cp -R \"$1/X.app\" \"$1/" + kLongFolder +
         "/\" && exec \"$1/" + kLongBundled + "/app\"",
     kLongBundled.c_str(), nullptr},
    {"FromAMemoryFile", Needs::nothing,
     "LD_LIBRARY_PATH=\"$2\" exec \"$3\" memfd \"$1/X.app/Contents/MacOS/app\"", nullptr,
     "memory file", zeltest::kQemuAnswersProcSelfExe},
    {"ByFexecveWithoutProc", Needs::withoutProc,
     std::string(kWithoutProc) + kNoProc + "exec \"$3\" fexecve \"$1/X.app/Contents/MacOS/app\"",
     nullptr, "a descriptor's name", zeltest::kQemuHasNoExecveat},
    {"ByExecveatWithoutProc", Needs::withoutProc,
     std::string(kWithoutProc) + kNoProc +
         "exec \"$3\" execveat-dir \"$1/X.app/Contents/MacOS/app\"",
     nullptr, "a descriptor's name", zeltest::kQemuHasNoExecveat},
    {"FromAMountDetachedBeforeTheQuestion", Needs::privateMounts,
     DetachedBeforeTheQuestion("cp -R \"$1/X.app\" \"$1/mnt/\"",
                               "\"$1/mnt/X.app/Contents/MacOS/app\""),
     nullptr, "the kernel's record of the program", zeltest::kQemuAnswersProcSelfExe},
    // The record's text names the test's own bundle here: another file.
    {"FromAMountDetachedBeforeTheQuestionWhereTheRecordNamesAnotherFile", Needs::privateMounts,
     DetachedBeforeTheQuestion("mkdir -p \"$1/mnt$1\" && cp -R \"$1/X.app\" \"$1/mnt$1/\"",
                               "\"$1/mnt$1/X.app/Contents/MacOS/app\""),
     nullptr, "names another file here", zeltest::kQemuAnswersProcSelfExe},
    // The record's text names a copy on a second tmpfs, filled as the first was, so that the
    // copy has the program's inode number on another device.
    {"FromAMountDetachedBeforeTheQuestionWhereTheRecordNamesAFileWithItsNumber",
     Needs::privateMounts,
     DetachedBeforeTheQuestion(
         "mkdir -p \"$1/mnt$1/mnt\" && cp -R \"$1/X.app\" \"$1/mnt$1/mnt/\"",
         "\"$1/mnt$1/mnt/X.app/Contents/MacOS/app\"",
         "mount -t tmpfs none \"$1/mnt\" && mkdir -p \"$1/mnt/pad$1\" && "
         "cp -R \"$1/X.app\" \"$1/mnt/\" || exit 2; "
         "running=$(stat -Lc %d:%i /proc/$!/exe); "
         "there=$(stat -c %d:%i \"$1/mnt/X.app/Contents/MacOS/app\"); "
         "[ \"${running#*:}\" = \"${there#*:}\" ] && [ \"$running\" != \"$there\" ] || "
         "{ echo 'the two tmpfs numbered their files apart' >&2; exit 3; }"),
     nullptr, "names another file here", zeltest::kQemuAnswersProcSelfExe},
    // Started as an unprivileged user who may not search the folder the record's text names
    // here, a folder of root's: the record cannot be looked at, and the program's mount is no
    // longer mounted anywhere.
    {"FromAMountDetachedBeforeTheQuestionWhereTheRecordNamesAFolderTheUserMayNotSearch",
     Needs::privateMountsAndSetpriv,
     "chmod 755 \"$1\" && mkdir -m 700 \"$1/locked\" && " +
         DetachedBeforeTheQuestion("mkdir -p \"$1/mnt$1/locked\" && "
                                   "cp -R \"$1/X.app\" \"$1/mnt$1/locked/\" && "
                                   "chmod -R a+rX \"$1/mnt\"",
                                   "\"$5\" --reuid=65534 --regid=65534 --clear-groups "
                                   "\"$1/mnt$1/locked/X.app/Contents/MacOS/app\""),
     nullptr, "the program's mount is not on its way here", zeltest::kQemuAnswersProcSelfExe},
    // Below a folder the user may not search (once started), the record cannot be looked at but
    // nothing lies over its way: it names the program's folder.
    {"BelowAFolderTheUserMayNotSearch", Needs::privateMountsAndSetpriv,
     LockedAfterAnUnprivilegedStart("cp -R \"$1/X.app\" \"$1/locked/\"", "X.app/Contents/MacOS/app",
                                    ":"),
     "locked/X.app/Contents/MacOS", nullptr, zeltest::kQemuAnswersProcSelfExe},
    // Below a folder the user may not search (once started), a tmpfs mounted over the program's
    // folder holds another file of its name: the record's text now leads there.
    {"BelowAFolderTheUserMayNotSearchWithItsFolderMountedOver", Needs::privateMountsAndSetpriv,
     LockedAfterAnUnprivilegedStart(
         "cp -R \"$1/X.app\" \"$1/locked/\"", "X.app/Contents/MacOS/app",
         "mount -t tmpfs -o mode=700 none \"$1/locked/X.app/Contents/MacOS\" && "
         "cp \"$1/X.app/Contents/MacOS/app\" \"$1/locked/X.app/Contents/MacOS/\""),
     nullptr, "another mount lies over its way", zeltest::kQemuAnswersProcSelfExe},
    // A daemon started as root confines itself to a jail in the program's own mount and becomes
    // another user: the record's text, read in the jail, passes a folder of the jail's that the
    // user may not search, and names a folder the program never lay in. Where the machine's
    // root is itself a chroot on a mount (sbuild, a container), the text starts with that
    // chroot's folder and names nothing in the jail: a failure too, for another reason.
    {"ConfinedToAJailInTheProgramsMountAsAnotherUser", Needs::privateMounts,
     "mkdir -p \"$1/jail/proc\" \"$1/jail$1\" && chmod 700 \"$1/jail/${1#/}\" && "
     "cp -R \"$1/X.app\" \"$1/jail$1/\" && mount -t proc proc \"$1/jail/proc\" || exit 2; "
     "exec \"$1/X.app/Contents/MacOS/app\" --in-jail=\"$1/jail\"",
     nullptr, "(a mount detached, another root", zeltest::kQemuAnswersProcSelfExe},
    // A program bind-mounted as a single file, as containers mount one program, below a folder
    // the user may not search (once started): the mount point is the record itself.
    {"BindMountedAsAFileBelowAFolderTheUserMayNotSearch", Needs::privateMountsAndSetpriv,
     LockedAfterAnUnprivilegedStart("mkdir \"$1/locked/bin\" && : >\"$1/locked/bin/app\" && "
                                    "mount --bind \"$1/X.app/Contents/MacOS/app\" "
                                    "\"$1/locked/bin/app\"",
                                    "bin/app", ":"),
     "locked/bin", nullptr, zeltest::kQemuAnswersProcSelfExe},
    // Removed there too, the record's text names the test's own bundle here.
    {"RemovedFromAMountDetachedBeforeTheQuestion", Needs::privateMounts,
     DetachedBeforeTheQuestion("mkdir -p \"$1/mnt$1\" && cp -R \"$1/X.app\" \"$1/mnt$1/\"",
                               "\"$1/mnt$1/X.app/Contents/MacOS/app\"", ":",
                               "\"$1/mnt$1/X.app/Contents/MacOS/app\""),
     nullptr, "names a folder of another mount here", zeltest::kQemuAnswersProcSelfExe},
    {"FromTheTreeOfAnotherMountNamespace", Needs::privateMounts,
     WithAnotherMountNamespace("cp -R \"$1/X.app\" \"$1/mnt/\"",
                               "tree=\"/proc/$!/root$1/mnt/X.app/Contents\"; "
                               "LD_LIBRARY_PATH=\"$tree/Frameworks\" \"$tree/MacOS/app\""),
     nullptr, "the kernel's record of the program", zeltest::kQemuAnswersProcSelfExe},
    // The program's folder mounted over with another file of its name, after the start and
    // before the question: the kernel's record, which the started path equals (or equals once
    // its ".." is taken away), now names that file.
    {"ByItsPathWithItsFolderMountedOver", Needs::privateMounts,
     MountedOverAfterTheStart("$1/X.app/Contents/MacOS/app"), nullptr, "names another file here"},
    {"ByItsPathWithDotDotWithItsFolderMountedOver", Needs::privateMounts,
     MountedOverAfterTheStart("$1/X.app/Contents/../Contents/MacOS/app"), nullptr,
     "names another file here"},
    // O_TMPFILE: the kernel names the file by its folder and "#<inode>", but it never lay there.
    {"FromAFileNeverLinkedIntoAFolder", Needs::nothing,
     "LD_LIBRARY_PATH=\"$2\" exec \"$3\" tmpfile \"$1/X.app/Contents/MacOS/app\"", nullptr,
     "never linked into a folder", zeltest::kQemuAnswersProcSelfExe},
    // /proc mounted a second time elsewhere, as containers see the host's: its names are the
    // kernel's whatever their text.
    {"ByADescriptorsNameInASecondMountOfProc", Needs::privateMounts,
     "mkdir \"$1/host\" && mount -t proc proc \"$1/host\" && "
     "exec 3<\"$1/X.app/Contents/MacOS/app\" && exec \"$1/host/self/fd/3\"",
     kBundled, nullptr},
    {"ThroughALinkToADescriptorsNameInASecondMountOfProc", Needs::privateMounts,
     "mkdir \"$1/host\" && mount -t proc proc \"$1/host\" && "
     "ln -s \"$1/host/self/fd/3\" \"$1/fd3\" && exec 3<\"$1/X.app/Contents/MacOS/app\" && "
     "exec \"$1/fd3\"",
     kBundled, nullptr},
    // Out of descriptors, /proc/self/maps cannot be opened: that is no missing /proc, and the
    // started path is not taken unchecked.
    {"ByHandThroughTheLoaderWithNoDescriptorLeft", Needs::nothing,
     "exec \"$6\" \"$1/X.app/Contents/MacOS/app\" --no-descriptors-left", nullptr,
     "Too many open files"},
    // A sandbox that denies stat(2): the failure says so.
    {"WithStatDeniedBySeccomp", Needs::nothing, "exec \"$1/X.app/Contents/MacOS/app\" --no-stat",
     nullptr, "Operation not permitted", zeltest::kQemuHasNoSeccomp},
    {"ThroughALinkWithStatDeniedBySeccomp", Needs::nothing,
     "mkdir \"$1/links\" && ln -s \"$1/X.app/Contents/MacOS/app\" \"$1/links/app\" && "
     "LD_LIBRARY_PATH=\"$2\" exec \"$1/links/app\" --no-stat",
     nullptr, "Operation not permitted", zeltest::kQemuHasNoSeccomp},
    // A look refused by a sandbox says its errno, never a descriptor's folder (statfs could not
    // tell the second /proc's names) nor a folder of another mount (statx could not tell it).
    {"ByADescriptorsNameInASecondMountOfProcWithStatfsDenied", Needs::privateMounts,
     "mkdir \"$1/host\" && mount -t proc proc \"$1/host\" && "
     "exec 3<\"$1/X.app/Contents/MacOS/app\" && exec \"$1/host/self/fd/3\" --no-statfs",
     nullptr, "Operation not permitted", zeltest::kQemuHasNoSeccomp},
    {"RemovedFromAMountDetachedBeforeTheQuestionWithStatxDenied", Needs::privateMounts,
     DetachedBeforeTheQuestion("mkdir -p \"$1/mnt$1\" && cp -R \"$1/X.app\" \"$1/mnt$1/\"",
                               "\"$1/mnt$1/X.app/Contents/MacOS/app\" --no-statx", ":",
                               "\"$1/mnt$1/X.app/Contents/MacOS/app\""),
     nullptr, "Operation not permitted", zeltest::kQemuAnswersProcSelfExe},
    // A tmpfs over /proc, with the kernel's names planted in it as links to another copy: they
    // are no record of the kernel's, and no name of a descriptor.
    {"WithTheRecordPlantedInATmpfsOverProc", Needs::withoutProc,
     std::string(kWithoutProc) + "mkdir \"$1/planted\" && cp -R \"$1/X.app\" \"$1/planted/\" && " +
         kNoProc + "ln -s \"$1/planted/X.app/Contents/MacOS/app\" /proc/self/exe && " +
         "exec \"$1/X.app/Contents/MacOS/app\"",
     kBundled, nullptr, zeltest::kQemuAnswersProcSelfExe},
    {"WithDescriptorNamesPlantedInATmpfsOverProc", Needs::withoutProc,
     std::string(kWithoutProc) + "mkdir -p \"$1/planted/X.app/Contents/MacOS\" && " + kNoProc +
         "mkdir -p /proc/thread-self/fd && for n in $(seq 0 63); do "
         "ln -s \"$1/planted/X.app/Contents/MacOS\" /proc/thread-self/fd/$n || exit 2; done; "
         "exec \"$1/X.app/Contents/MacOS/app\"",
     kBundled, nullptr, zeltest::kQemuAnswersProcSelfExe},
    // Through a link whose folder is reached by a process's name (its working folder, a
    // descriptor of a folder, in /proc or a second mount of it), as the kernel's walk or a walk
    // by hand (no openat2) finds: what that name leads to changes with the process.
    {"ThroughALinkWhoseFolderIsALinkToTheWorkingFolder", Needs::nothing, kThroughTheWorkingFolder,
     kBundled, nullptr},
    {"ThroughALinkWhoseFolderIsALinkToTheWorkingFolderWithoutOpenat2", Needs::nothing,
     kThroughTheWorkingFolder + " --no-openat2", kBundled, nullptr, zeltest::kQemuHasNoSeccomp},
    {"ThroughALinkWhoseFolderIsALinkToADescriptor", Needs::nothing,
     kLinkInLinks +
         "ln -s /proc/self/fd/3 \"$1/fd3\" && exec 3<\"$1/links\" && exec \"$1/fd3/app\"",
     kBundled, nullptr},
    {"ThroughALinkInTheWorkingFolderOfASecondMountOfProc", Needs::privateMounts,
     kLinkInLinks + "mkdir \"$1/host\" && mount -t proc proc \"$1/host\" && cd \"$1/links\" && "
                    "exec \"$1/host/self/cwd/app\"",
     kBundled, nullptr},
    // Through a link reached by a link to another mount namespace's root, a process's name: the
    // link's folder, resolved by its text, would be this tree's folder of that name, which holds
    // neither the link nor the program. The kernel's record names the program here.
    {"ThroughALinkReachedByALinkToAnotherRoot", Needs::privateMounts,
     WithAnotherMountNamespace("mkdir \"$1/mnt/links\" && "
                               "ln -s \"$1/X.app/Contents/MacOS/app\" \"$1/mnt/links/app\"",
                               "mkdir \"$1/mnt/links\" && ln -s \"/proc/$!/root\" \"$1/root\" && "
                               "\"$1/root$1/mnt/links/app\""),
     kBundled, nullptr, zeltest::kQemuAnswersProcSelfExe},
    // The folder above is the test's, which only its owner may search.
    {"RelativelyAsAnUnprivilegedUserWithoutProc", Needs::withoutProcAndSetpriv,
     std::string(kWithoutProc) + kNoProc +
         "cd \"$1/X.app/Contents\" && LD_LIBRARY_PATH=Frameworks exec \"$5\" --reuid=65534 "
         "--regid=65534 --clear-groups MacOS/app",
     kBundled, nullptr, zeltest::kQemuAnswersProcSelfExe},
    // Starts that each take a way of their own to the program's path.
    {"ByHandThroughTheLoader", Needs::nothing, "exec \"$6\" \"$1/X.app/Contents/MacOS/app\"",
     kBundled, nullptr},
    {"FromAFileRemovedBeforeTheQuestion", Needs::nothing,
     "mkfifo \"$1/go\" || exit 2; \"$1/X.app/Contents/MacOS/app\" \"$1/go\" & "
     "exec 3>\"$1/go\"; rm \"$1/X.app/Contents/MacOS/app\"; exec 3>&-; wait $!",
     kBundled, nullptr, zeltest::kQemuAnswersProcSelfExe},
    // Removed from a mount detached since, whose text names a folder of the test's own bundle
    // here that holds no file of the program's name: the folder's mount is what tells.
    {"RemovedFromAMountDetachedBeforeTheQuestionWhereTheRecordNamesAFolderHere",
     Needs::privateMounts,
     DetachedBeforeTheQuestion("mkdir -p \"$1/mnt$1\" && cp -R \"$1/X.app\" \"$1/mnt$1/\" && "
                               "mv \"$1/mnt$1/X.app/Contents/MacOS/app\" "
                               "\"$1/mnt$1/X.app/Contents/MacOS/gone\"",
                               "\"$1/mnt$1/X.app/Contents/MacOS/gone\"", ":",
                               "\"$1/mnt$1/X.app/Contents/MacOS/gone\""),
     nullptr, "names a folder of another mount here", zeltest::kQemuAnswersProcSelfExe},
    // Below a folder the user may not search, where the program's mount is mounted at a folder
    // whose name /proc writes in octal, or is the mount of a chroot's root, which /proc does not
    // list: the record names the program's folder.
    {"BelowAFolderTheUserMayNotSearchInAMountWithEscapesInItsName", Needs::privateMountsAndSetpriv,
     LockedAfterAnUnprivilegedStart("mkdir \"$1/locked/" + kOddMountPoint +
                                        "\" && mount -t tmpfs -o mode=755 none \"$1/locked/" +
                                        kOddMountPoint + "\" && cp -R \"$1/X.app\" \"$1/locked/" +
                                        kOddMountPoint + "/\"",
                                    kOddMountPoint + "/X.app/Contents/MacOS/app", ":"),
     kLockedInOddMount.c_str(), nullptr, zeltest::kQemuAnswersProcSelfExe},
    {"BelowAFolderTheUserMayNotSearchInAChrootWhoseRootIsAMount", Needs::chrootOnAMountAndSetpriv,
     kAsNobodyBelowALockedFolderInTheChroot, "/locked/X.app/Contents/MacOS", nullptr,
     zeltest::kQemuAnswersProcSelfExe},
    // A plain folder as the root: the mount that holds it is not listed, as a jail's in the
    // program's own mount is not.
    {"BelowAFolderTheUserMayNotSearchInAChrootWhoseRootIsAPlainFolder", Needs::chrootAndSetpriv,
     kAsNobodyBelowALockedFolderInTheChroot, nullptr, "the program's mount is not on its way here",
     zeltest::kQemuAnswersProcSelfExe},
    {"ThroughALinkInAnotherFolder", Needs::nothing,
     "mkdir \"$1/links\" && ln -s \"$1/X.app/Contents/MacOS/app\" \"$1/links/app\" && "
     "exec \"$1/links/app\"",
     "links", nullptr},
    {"ThroughALinkInAnotherFolderUnderValgrind", Needs::valgrind,
     "mkdir \"$1/links\" && ln -s \"$1/X.app/Contents/MacOS/app\" \"$1/links/app\" && "
     "LD_LIBRARY_PATH=\"$2\" exec \"$4\" -q \"$1/links/app\"",
     "links", nullptr},
};

class StartedAsSandboxesDo : public testing::TestWithParam<HostileStart> {};

TEST_P(StartedAsSandboxesDo, TheFolderNamesWhereTheProgramLiesOrTheQuestionFails) {
    const HostileStart& c = GetParam();
    if (zeltest::kEmulated && c.underQemu != nullptr) GTEST_SKIP() << c.underQemu;
    if (c.needs == Needs::valgrind) {
        if (zeltest::kEmulated) GTEST_SKIP() << zeltest::kValgrindUnderQemu;
        if (zeltest::kSanitized)
            GTEST_SKIP() << "valgrind cannot run a program built with a sanitizer";
        if (std::string(ZEL_TEST_VALGRIND).empty()) GTEST_SKIP() << "valgrind is not installed";
    }
    const bool chroot =
        c.needs == Needs::chrootAndSetpriv || c.needs == Needs::chrootOnAMountAndSetpriv;
    const bool setpriv = c.needs == Needs::privateMountsAndSetpriv ||
                         c.needs == Needs::withoutProcAndSetpriv || chroot;
    const bool mounts = c.needs == Needs::privateMounts || c.needs == Needs::withoutProc || setpriv;
    if (mounts) {
        const std::string why = NoPrivateMounts();
        if (!why.empty()) GTEST_SKIP() << why;
    }
    if (setpriv && std::string(ZEL_TEST_SETPRIV).empty()) {
        GTEST_SKIP() << "setpriv is not installed";
    }
    if (c.needs == Needs::withoutProc && c.folder == nullptr && zeltest::kAddressSanitized) {
        GTEST_SKIP() << kAddressSanitizerWithoutProc;
    }
    zeltest::TempDir dir;
    zeltest::LayOut(dir.path(), zeltest::BundleShape(), ZEL_TEST_ASK_WHEN_TOLD);
    zeltest::MakeEntry(dir.path() / "mnt");
    const std::vector<std::string> args{
        dir.path().string(), (dir.path() / "X.app/Contents/Frameworks").string(),
        ZEL_TEST_LAUNCH,     ZEL_TEST_VALGRIND,
        ZEL_TEST_SETPRIV,    Interpreter(ZEL_TEST_ASK_WHEN_TOLD)};
    zeltest::ProcessResult run;
    if (mounts) {
        std::string script = c.script;
        if (chroot) {
            script = SystemMountsIn(dir.path() / "root", true, "$1/root") + " && " + script;
        }
        if (c.needs == Needs::chrootOnAMountAndSetpriv) {
            script = "mount --bind \"$1/root\" \"$1/root\" && " + script;
        }
        run = InPrivateMounts(script, args);
    } else {
        std::vector<std::string> words{"-c", c.script, "sh"};
        words.insert(words.end(), args.begin(), args.end());
        run = zeltest::Run("/bin/sh", words);
    }
    if (c.folder != nullptr) {
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, (dir.path() / c.folder).string() + "\n");
    } else {
        EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.failure), std::string::npos) << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, StartedAsSandboxesDo, testing::ValuesIn(kHostileStarts),
                         [](const auto& info) { return info.param.name; });

}  // namespace

// The probe's command line: its arguments, its exit statuses and its JSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/AppLayout.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// The parameter is a whole argument list, without the program's own name, that the probe must
// refuse.
class BadArguments : public testing::TestWithParam<Args> {};

TEST_P(BadArguments, ExitWithTwoAndTheUsageOnStandardError) {
    const zeltest::ProcessResult run = zeltest::Run(zeltest::ProbeProgram(), GetParam());
    EXPECT_EQ(run.exitCode, 2);
    // Standard output stays empty, so a caller that captures it cannot take the usage text for an
    // answer.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("usage: zel-applocations"), std::string::npos) << run.err;
}

// In order: --layout with no value, an unknown one and an empty one; an unknown option after a
// valid pair; --name with no value; and a bare word that would be valid after --layout.
INSTANTIATE_TEST_SUITE_P(Cases, BadArguments,
                         testing::Values(Args{"--layout"}, Args{"--layout", "nowhere"},
                                         Args{"--layout", ""},
                                         Args{"--layout", "bundle", "--verbose"},
                                         Args{"--layout", "bundle", "--name"}, Args{"bundle"}));

TEST(ProbeCommandLine, HelpPrintsTheUsage) {
    const zeltest::ProcessResult run = zeltest::Run(zeltest::ProbeProgram(), {"--help"});
    EXPECT_EQ(run.exitCode, 0);
    // rfind(text, 0) can match at position 0 only, so this asks whether the output begins with the
    // usage.
    EXPECT_EQ(run.out.rfind("usage: zel-applocations", 0), 0u) << run.out;
}

TEST(ProbeCommandLine, VersionPrintsTheProjectsVersion) {
    const zeltest::ProcessResult run = zeltest::Run(zeltest::ProbeProgram(), {"--version"});
    EXPECT_EQ(run.exitCode, 0);
    // Adjacent literals join at compile time, so ZEL_TEST_VERSION has to be a string literal.
    EXPECT_EQ(run.out, "zel-applocations " ZEL_TEST_VERSION "\n");
}

// Output lost is a failure in every mode, said on standard error.
class OutputLost : public testing::TestWithParam<Args> {};

TEST_P(OutputLost, ExitsWithOneAndSaysSo) {
    // sh -c takes the first argument after the script as $0 and the rest as "$@", so the probe's
    // path comes first and the case's arguments follow. Writes to /dev/full fail with ENOSPC. exec
    // puts the probe in the shell's place, so the status checked below is the probe's own.
    Args args{"-c", "exec \"$0\" \"$@\" >/dev/full", zeltest::ProbeProgram().string()};
    args.insert(args.end(), GetParam().begin(), GetParam().end());
    const zeltest::ProcessResult run = zeltest::Run("/bin/sh", args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "zel-applocations: could not write to standard output\n");
}

// Args{} runs the probe with no arguments, which is a valid command line: it gets as far as the
// failed write and exits with 1, not with the 2 of a bad one.
INSTANTIATE_TEST_SUITE_P(Cases, OutputLost,
                         testing::Values(Args{"--help"}, Args{"--version"}, Args{}, Args{"--json"},
                                         Args{"--explain"},
                                         Args{"--layout", "unbundled", "--json", "--explain"}));

// In text mode every answer is one line: a value cannot start a line of its own.
struct TextCase {
    // Becomes the suffix of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    std::string given;
    std::string written;
};

class ProbeText : public testing::TestWithParam<TextCase> {};

TEST_P(ProbeText, ValuesAreEscapedSoThatEachLineHoldsOneAnswer) {
    const TextCase& c = GetParam();
    const auto run =
        zeltest::Run(zeltest::ProbeProgram(), {"--layout", "bundle", "--name", c.given});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The leading newline ties the match to the start of a line, which works because
    // executable_name is not the first answer.
    EXPECT_NE(run.out.find("\nexecutable_name: " + c.written + "\n"), std::string::npos) << run.out;
    // An unescaped newline in the name would push the count above eight and let a line reading
    // "executable_name: forged" pass for an answer.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 8) << "one line an answer";
    EXPECT_EQ(zeltest::ParseKeyValues(run.out).at("executable_name"), c.given);
}

// Backslashes are doubled, so a given backslash and n cannot be read back as a newline. In \x0db
// the escape ends after two hex digits and the b is the value's next character. The last case's
// bytes pass unchanged, even 0xff, which is not valid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeText,
    testing::Values(TextCase{"Newline", "a\nexecutable_name: forged",
                             "a\\nexecutable_name: forged"},
                    TextCase{"CarriageReturnAndTab", "a\rb\tc", "a\\x0db\\tc"},
                    TextCase{"Backslash", "a\\nb", "a\\\\nb"},
                    TextCase{"ControlBytes", std::string("\x01\x1f\x7f", 3), "\\x01\\x1f\\x7f"},
                    TextCase{"OtherBytesStay", "\xc3\xa9 \xff", "\xc3\xa9 \xff"}),
    [](const auto& info) { return info.param.name; });

TEST(ProbeCommandLine, NameDefaultsToTheLastComponentOfItsOwnStartedPath) {
    zeltest::TempDir dir;
    const fs::path exe = zeltest::LayOut(dir.path(), zeltest::UnbundledShape());
    // The link's target is called app, so the answer "other name" shows that the default is taken
    // from the started path before links are resolved.
    fs::create_symlink(exe, dir.path() / "other name");
    const auto run = zeltest::Run((dir.path() / "other name").string(), {"--layout", "unbundled"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(zeltest::ParseKeyValues(run.out).at("executable_name"), "other name");
}

TEST(ProbeCommandLine, LibraryFailureExitsWithOneAndItsMessage) {
    const zeltest::ProcessResult run =
        zeltest::Run(ZEL_TEST_PROBE_WITH_FAILING_QUERY, {"--layout", "bundle"});
    // Status 1 sets a failure of the library apart from the 2 of a bad command line; the empty
    // output shows that no answer is printed before the failure.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "zel-applocations: the platform could not say where the executable lies\n");
}

TEST(ProbeJson, EscapesWhatJsonNeedsAndKeepsEveryOtherByteRecoverable) {
    zeltest::TempDir dir;
    // Valid UTF-8 (é, €, U+1F600, U+10FFFF) stays; invalid bytes, an overlong form, an encoded
    // surrogate and a form above U+10FFFF become \udcXX; quotes, backslashes and control
    // characters (the last of them, 0x1F, and DEL) are escaped.
    const std::string odd =
        "odd\"\\\n\x01\x1f\x7f \xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf "
        "\xff\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80";
    const std::string oddJson =
        "odd\\\"\\\\\\n\\u0001\\u001f\\u007f \xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf "
        "\\udcff\\udcc0\\udcaf\\udced\\udca0\\udc80\\udcf4\\udc90\\udc80\\udc80";
    // The odd bytes go into a folder's name, so they come back in each path printed below. A name
    // may hold any byte but a slash and NUL.
    const fs::path exe = zeltest::LayOut(dir.path() / odd, zeltest::UnbundledShape());

    const auto run = zeltest::Run(exe, {"--layout", "unbundled", "--json", "--name", "\xfe"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The temporary folder's own path goes in as it is, so it must hold nothing that JSON escapes.
    const std::string e = dir.path().string() + "/" + oddJson;
    // The whole line is compared, so the order of the keys counts too. No file called 0xfe was
    // laid out: the executable's path is built from the name whether or not it exists.
    EXPECT_EQ(run.out, "{\"layout\":\"unbundled\",\"executable_directory\":\"" + e +
                           "\",\"resources\":\"" + e + "/bin\",\"font_config_file\":\"" + e +
                           "/bin/fonts.conf\",\"executables\":\"" + e + "\",\"executable\":\"" + e +
                           "/\\udcfe\",\"libraries\":\"" + e +
                           "\",\"executable_name\":\"\\udcfe\"}\n");
}

TEST(ProbeJson, ExplainGoesUnderItsOwnKeyAfterTheAnswers) {
    zeltest::TempDir dir;
    const fs::path exe = zeltest::LayOut(dir.path(), zeltest::BundleShape());
    const auto run = zeltest::Run(exe, {"--json", "--explain"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string contents = (dir.path() / "X.app/Contents").string();
    EXPECT_EQ(run.out.rfind("{\"layout\":\"bundle\",\"executable_directory\":\"" + contents, 0), 0u)
        << run.out;
    const std::string explain = ",\"explain\":{\"macos_entry\":\"" + contents +
                                "/MacOS\",\"macos_entry_found\":\"yes\",\"resources\":\"" +
                                contents + "/Resources\",\"resources_found\":\"yes\"," +
                                "\"nofixup_marker\":\"" + contents +
                                "/Resources/nofixup\",\"nofixup_marker_found\":\"no\"}}\n";
    // Stops the test on output shorter than the expected tail, where the unsigned subtraction
    // below would wrap around and substr would throw.
    ASSERT_GE(run.out.size(), explain.size());
    EXPECT_EQ(run.out.substr(run.out.size() - explain.size()), explain);
}

// Started through a link in another folder, --explain names the link and where the program lies,
// since the layout is looked for beside the link; started otherwise, it adds nothing.
struct StartCase {
    const char* name;
    std::vector<std::string> start;  // the command line; $R is the root, $E the program's folder
    std::string workingDir;          // relative to the root
    // Whether the three start keys are expected.
    bool throughLink;
};

class ProbeExplainStart : public testing::TestWithParam<StartCase> {};

TEST_P(ProbeExplainStart, NamesTheLinkOnlyWhereItsFolderIsTaken) {
    const StartCase& c = GetParam();
    zeltest::TempDir dir;
    const fs::path exe = zeltest::LayOut(dir.path(), zeltest::BundleShape());
    const fs::path root = fs::canonical(dir.path());
    const std::string exeDir = fs::canonical(exe.parent_path()).string();
    fs::create_directories(root / "elsewhere");
    fs::create_symlink(exe, root / "elsewhere/cmd");
    // Through either of these two links the program keeps its own folder: the first lies in it,
    // the second stands for the folder itself.
    fs::create_symlink(exe, exe.parent_path() / "beside");
    fs::create_directory_symlink(exe.parent_path(), root / "folder-link");
    std::vector<std::string> args;
    for (const std::string& arg : c.start) args.push_back(zeltest::Expand(arg, root, exeDir));
    // Goes last so that it reaches the probe even where a launcher is the program started.
    args.push_back("--explain");
    // front() is a reference into args, so the program is copied out before erase moves the later
    // arguments down.
    const std::string program = args.front();
    args.erase(args.begin());

    // An empty workingDir gives the root with a trailing slash, not an empty string, so Run starts
    // the program in the root instead of keeping the test's own directory.
    const auto run = zeltest::Run(program, args, (root / c.workingDir).string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto answers = zeltest::ParseKeyValues(run.out);
    // Returns early because at() below would throw on keys that are rightly absent.
    if (!c.throughLink) {
        EXPECT_EQ(answers.count("explain.started_through_link"), 0u) << run.out;
        EXPECT_EQ(answers.count("explain.program_directory"), 0u) << run.out;
        EXPECT_EQ(answers.count("explain.layout_looked_for"), 0u) << run.out;
        return;
    }
    // The relative start ./cmd must give the same absolute paths as $R/elsewhere/cmd.
    EXPECT_EQ(answers.at("executable_directory"), (root / "elsewhere").string());
    EXPECT_EQ(answers.at("explain.started_through_link"), (root / "elsewhere/cmd").string());
    EXPECT_EQ(answers.at("explain.program_directory"), exeDir);
    EXPECT_EQ(answers.at("explain.layout_looked_for"),
              "beside the link, not beside the program (start the program by its own path, or "
              "through a launcher)");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeExplainStart,
    testing::Values(
        StartCase{"ByItsPath", {"$E/app"}, "", false},
        StartCase{"LinkInAnotherFolder", {"$R/elsewhere/cmd"}, "", true},
        StartCase{"RelativeThroughLink", {"./cmd"}, "elsewhere", true},
        StartCase{"LinkBesideTheProgram", {"$E/beside"}, "", false},
        StartCase{"ThroughALinkedFolder", {"$R/folder-link/app"}, "", false},
        // The descriptor's name is a link in another folder, but E is the kernel's record.
        StartCase{"ByDescriptor", {ZEL_TEST_LAUNCH, "fexecve", "$E/app"}, "", false}),
    [](const auto& info) { return info.param.name; });

}  // namespace

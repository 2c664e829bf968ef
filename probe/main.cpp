// zel-applocations: prints where the library says this executable's files lie.
#include <cctype>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "Report.h"
#include "StartedLink.h"
#include "Zel/AppLocations/mac/AppLocationsMac.h"

namespace {

using Tavrin::Core::AppLocations;

// Goes to standard output for --help and, below the message, to standard error for a usage error.
// The layout names in it have to stay the strings that MakeLayout compares with.
constexpr const char* kUsage =
    "usage: zel-applocations [--layout bundle|without-fixup|unbundled] [--name N] [--json]\n"
    "                        [--explain] [--version] [--help]\n"
    "\n"
    "Prints the locations that the library reports for this executable, one \"key: value\" line\n"
    "each; in a value, a backslash and every control byte are written as an escape (\\\\, \\n,\n"
    "\\t, \\xNN), so that each line holds exactly one answer.\n"
    "  --layout L  ask this layout instead of the one the library selects: bundle\n"
    "              (AppLocationsMac), without-fixup (AppLocationsMacWithoutFixup) or\n"
    "              unbundled (AppLocationsMacWithoutBundle)\n"
    "  --name N    the executable name to ask about (default: this program's own name)\n"
    "  --json      one JSON object instead of key: value lines\n"
    "  --explain   add the entries on disk that decided the selection, and why an entry\n"
    "              counted as absent when it could not be reached (\"no: permission denied\");\n"
    "              started through a link in another folder, the link and the program's folder\n"
    "  --version   the version of this tool\n"
    "  --help      this text\n";

// What the command line asked for. An unset layout leaves the selection to the library; that
// differs from an empty one, which main rejects as unknown.
struct Options {
    std::optional<std::string> layout;
    std::string name;
    bool json = false;
    bool explain = false;
};

// Gives only the name of the selected layout; main takes the locations themselves from
// AppLocations::GetLocations(). The printed name is therefore right only while these tests, in
// this order, agree with the library's own selection. Where both tests would hold, unbundled wins.
const char* SelectedLayout() {
    if (Tavrin::Core::AppLocationsMacWithoutBundle::IsUnBundled()) return "unbundled";
    if (Tavrin::Core::AppLocationsMacWithoutFixup::IsApplicationBuildWithoutFixup())
        return "without-fixup";
    return "bundle";
}

// Names match exactly, so "Bundle" gives null, which main turns into a usage error. The caller
// owns the result.
std::unique_ptr<AppLocations> MakeLayout(const std::string& layout) {
    if (layout == "bundle") return std::make_unique<Tavrin::Core::AppLocationsMac>();
    if (layout == "without-fixup")
        return std::make_unique<Tavrin::Core::AppLocationsMacWithoutFixup>();
    if (layout == "unbundled")
        return std::make_unique<Tavrin::Core::AppLocationsMacWithoutBundle>();
    return nullptr;
}

// "/opt/bin/app" gives "app", "app" stays as it is and "bin/" gives an empty string. The path must
// not be null.
std::string LastComponent(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

// The exit status once everything is written: output that could not be written is a failure,
// said on standard error, since a reader of standard output would take what it got for all.
int Finish() {
    // A full disk or a closed pipe may show only when the buffer is written out, so the stream is
    // tested after the flush; a failure left by an earlier write counts too.
    if (std::cout.flush()) return 0;
    std::cerr << "zel-applocations: could not write to standard output\n";
    return 1;
}

int UsageError(const std::string& message) {
    std::cerr << "zel-applocations: " << message << "\n\n" << kUsage;
    // Status 2 keeps a wrong command line apart from status 1, a failed look-up or failed output.
    return 2;
}

// The executable's folder comes from a static call, so --layout does not change it; the paths
// below it are asked of the given layout. The strings are the report's own, so it does not depend
// on the locations object afterwards.
zelprobe::Report Ask(const std::string& layout, const AppLocations& locations,
                     const std::string& name) {
    return {
        {"layout", layout},
        {"executable_directory",
         Tavrin::Core::AppLocationsMac::GetCurrentExecutableDirectory().string()},
        {"resources", locations.GetPathToResources().string()},
        {"font_config_file", locations.GetPathToFontConfigFile().string()},
        {"executables", locations.GetPathToExecutables().string()},
        {"executable", locations.GetPathToExecutable(name).string()},
        {"libraries", locations.GetPathToLibraries().string()},
        {"executable_name", locations.GetExecutableName(name).string()},
    };
}

// "no", and why when something other than a missing entry stopped the look-up: a file where a
// folder should be says "not a directory", which is what the user has to fix.
std::string Absent(const std::error_code& why) {
    if (why == std::errc::no_such_file_or_directory) return "no";
    std::string message = why.message();
    // Only the first letter is lowered: "Permission denied" becomes "no: permission denied". An
    // empty message has no first letter to touch.
    if (!message.empty()) message[0] = static_cast<char>(std::tolower(message[0]));
    return "no: " + message;
}

// Appends the entry at `path` and whether one was found there; returns whether it was.
bool Test(zelprobe::Report& report, const std::string& key, const Tavrin::ioPath& path) {
    std::error_code why;
    // Passing an error code lets a failed look-up become the entry's answer.
    const bool found = Tavrin::ioPath::exists(path, why);
    report.push_back({key, path.string()});
    report.push_back({key + "_found", found ? "yes" : Absent(why)});
    return found;
}

// Writes the same two keys as Test, so the explanation holds the same entries however early the
// tests stop.
void NotTested(zelprobe::Report& report, const std::string& key, const std::string& why) {
    report.push_back({key, "not tested: " + why});
    report.push_back({key + "_found", "not tested"});
}

// The link that the executable's folder was taken from, and the entries that the selection
// tests, asked again the same way.
zelprobe::Report Explain() {
    using Tavrin::Core::AppLocationsMac;
    zelprobe::Report report;
    if (const auto started = zelprobe::StartedThroughLink(
            AppLocationsMac::GetCurrentExecutableDirectory().string())) {
        report.push_back({"started_through_link", started->link});
        report.push_back({"program_directory", started->programDirectory});
        report.push_back({"layout_looked_for",
                          "beside the link, not beside the program (start the program by its "
                          "own path, or through a launcher)"});
    }
    // From /x/Contents/MacOS this leads back to that folder; from /opt/bin it asks for /opt/MacOS.
    // A path that cannot be resolved comes back as given, so a missing entry is still shown, with
    // its ".." in place.
    const Tavrin::ioPath macos = AppLocationsMac::CanonicalPreferredPath(
        AppLocationsMac::GetCurrentExecutableDirectory() / ".." / "MacOS");
    if (!Test(report, "macos_entry", macos)) {
        NotTested(report, "resources", "outside a bundle");
        NotTested(report, "nofixup_marker", "outside a bundle");
        return report;
    }
    // Asked of the bundle layout even when --layout names another, because the selection is what
    // is explained here.
    const Tavrin::ioPath resources = AppLocationsMac().GetPathToResources();
    if (!Test(report, "resources", resources)) {
        NotTested(report, "nofixup_marker", "no resources folder");
        return report;
    }
    // Nothing is tested after the marker, so its result is not needed.
    Test(report, "nofixup_marker", resources / "nofixup");
    return report;
}

}  // namespace

// Arguments are handled in order: --help or --version ends the run as soon as it is met, but an
// unknown argument before it is a usage error. When --layout or --name is repeated, the last one
// counts.
int main(int argc, char** argv) {
    Options options;
    // argc can be 0, and argv[0] is then null.
    options.name = LastComponent(argc > 0 ? argv[0] : "");
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Keeps argv[++i] below within the arguments. The next argument is taken whatever it looks
        // like: "--name --json" asks about an executable called "--json".
        const bool hasValue = i + 1 < argc;
        if (arg == "--help") {
            std::cout << kUsage;
            return Finish();
        } else if (arg == "--version") {
            std::cout << "zel-applocations " ZEL_VERSION "\n";
            return Finish();
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--explain") {
            options.explain = true;
        } else if (arg == "--layout" || arg == "--name") {
            if (!hasValue) return UsageError(arg + " needs a value");
            if (arg == "--layout") {
                options.layout = argv[++i];
            } else {
                options.name = argv[++i];
            }
        } else {
            return UsageError("unknown argument '" + arg + "'");
        }
    }
    // Stays null when the library is to select. A wrong name is rejected before anything is
    // written to standard output.
    std::unique_ptr<AppLocations> chosen;
    if (options.layout) {
        chosen = MakeLayout(*options.layout);
        if (!chosen) return UsageError("unknown layout '" + *options.layout + "'");
    }

    // Every answer is collected before the first is written, so a look-up that throws leaves
    // standard output empty instead of holding half a report.
    try {
        const zelprobe::Report report =
            chosen ? Ask(*options.layout, *chosen, options.name)
                   : Ask(SelectedLayout(), AppLocations::GetLocations(), options.name);
        std::vector<std::pair<std::string, zelprobe::Report>> sections;
        if (options.explain) sections.emplace_back("explain", Explain());
        if (options.json) {
            zelprobe::WriteJson(std::cout, report, sections);
        } else {
            zelprobe::WriteText(std::cout, report, sections);
        }
    } catch (const std::exception& error) {
        std::cerr << "zel-applocations: " << error.what() << '\n';
        return 1;
    }
    return Finish();
}

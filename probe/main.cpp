// zel-applocations: prints where the library says this executable's files lie.
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "Report.h"
#include "Zel/AppLocations/mac/AppLocationsMac.h"

namespace {

using Tavrin::Core::AppLocations;

constexpr const char* kUsage =
    "usage: zel-applocations --layout bundle|without-fixup|unbundled [--name N] [--json]\n"
    "\n"
    "Prints the locations that the named layout reports for this executable:\n"
    "  --layout L  the layout to ask: bundle (AppLocationsMac), without-fixup\n"
    "              (AppLocationsMacWithoutFixup) or unbundled (AppLocationsMacWithoutBundle)\n"
    "  --name N    the executable name to ask about (default: this program's own name)\n"
    "  --json      one JSON object instead of key: value lines\n"
    "  --help      this text\n";

struct Options {
    std::string layout;
    std::string name;
    bool json = false;
};

std::unique_ptr<AppLocations> MakeLayout(const std::string& layout) {
    if (layout == "bundle") return std::make_unique<Tavrin::Core::AppLocationsMac>();
    if (layout == "without-fixup")
        return std::make_unique<Tavrin::Core::AppLocationsMacWithoutFixup>();
    if (layout == "unbundled")
        return std::make_unique<Tavrin::Core::AppLocationsMacWithoutBundle>();
    return nullptr;
}

std::string LastComponent(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

int UsageError(const std::string& message) {
    std::cerr << "zel-applocations: " << message << "\n\n" << kUsage;
    return 2;
}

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

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.name = LastComponent(argc > 0 ? argv[0] : "");
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--layout" || arg == "--name") {
            if (!hasValue) return UsageError(arg + " needs a value");
            (arg == "--layout" ? options.layout : options.name) = argv[++i];
        } else {
            return UsageError("unknown argument '" + arg + "'");
        }
    }
    if (options.layout.empty()) return UsageError("--layout is missing");
    const std::unique_ptr<AppLocations> locations = MakeLayout(options.layout);
    if (!locations) return UsageError("unknown layout '" + options.layout + "'");

    try {
        const zelprobe::Report report = Ask(options.layout, *locations, options.name);
        if (options.json) {
            zelprobe::WriteJson(std::cout, report, {});
        } else {
            zelprobe::WriteText(std::cout, report);
        }
    } catch (const std::exception& error) {
        std::cerr << "zel-applocations: " << error.what() << '\n';
        return 1;
    }
    return std::cout.flush() ? 0 : 1;
}

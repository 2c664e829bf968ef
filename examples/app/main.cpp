// An application that finds its own resources and the fonts it ships, wherever it is installed.
#include "fonts.h"

#include <Zel/AppLocations/AppLocations.h>

#include <cstring>
#include <iostream>
#include <link.h>

namespace {

// The application's own libraries as the loader mapped them: from the layout's library folder.
int PrintOwnLibrary(dl_phdr_info* info, size_t /*size*/, void* /*data*/) {
    const char* base = std::strrchr(info->dlpi_name, '/');
    base = base != nullptr ? base + 1 : info->dlpi_name;
    if (std::strncmp(base, "libZel", 6) == 0 || std::strncmp(base, "libappfonts", 11) == 0) {
        std::cout << "loaded: " << info->dlpi_name << '\n';
    }
    return 0;
}

}  // namespace

int main() {
    const Tavrin::Core::AppLocations& here = Tavrin::Core::AppLocations::GetLocations();
    std::cout << "resources: " << here.GetPathToResources() << '\n'
              << "font_config_file: " << here.GetPathToFontConfigFile() << '\n';
    for (const std::string& font : FontsListedBy(here.GetPathToFontConfigFile().string())) {
        std::cout << "font: " << font << '\n';
    }
    dl_iterate_phdr(PrintOwnLibrary, nullptr);
    return 0;
}

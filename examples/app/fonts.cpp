/*
 * Asks fontconfig which font files one configuration file makes known. It loads the file into a
 * configuration of its own, lists that configuration's fonts and copies their paths out; a failed
 * load gives an empty list.
 */
#include "fonts.h"

#include <fontconfig/fontconfig.h>

#include <memory>

std::vector<std::string> FontsListedBy(const std::string& config_file) {
    std::vector<std::string> files;
    const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcConfigCreate(),
                                                                        &FcConfigDestroy);
    const auto* name = reinterpret_cast<const FcChar8*>(config_file.c_str());
    if (!config || !FcConfigParseAndLoad(config.get(), name, FcTrue) ||
        !FcConfigBuildFonts(config.get())) {
        return files;
    }
    // An empty pattern matches every font, and asking for FC_FILE alone folds the faces of one
    // file into one result.
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(),
                                                                          &FcPatternDestroy);
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FILE, nullptr), &FcObjectSetDestroy);
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(config.get(), pattern.get(), objects.get()), &FcFontSetDestroy);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        // The string belongs to the pattern, so it is copied and never freed here.
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
            files.emplace_back(reinterpret_cast<const char*>(file));
        }
    }
    return files;
}

/*
 * Takes the font configuration path from GetLocations() and returns it by value.
 */
#include "resources.h"

#include <Zel/AppLocations/AppLocations.h>

Tavrin::ioPath FontConfigFile() {
    return Tavrin::Core::AppLocations::GetLocations().GetPathToFontConfigFile();
}

// The application's own library, which asks libZelAppLocations too.
#ifndef ZEL_MACOS_CHECK_APP_RESOURCES_H
#define ZEL_MACOS_CHECK_APP_RESOURCES_H

#include <Zel/filesystem/ioPath.h>

__attribute__((visibility("default"))) Tavrin::ioPath FontConfigFile();

#endif  // ZEL_MACOS_CHECK_APP_RESOURCES_H

#include "Zel/filesystem/ioPath.h"

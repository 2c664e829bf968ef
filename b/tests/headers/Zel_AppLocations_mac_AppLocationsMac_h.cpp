#include "Zel/AppLocations/mac/AppLocationsMac.h"

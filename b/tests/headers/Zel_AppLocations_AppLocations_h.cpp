#include "Zel/AppLocations/AppLocations.h"

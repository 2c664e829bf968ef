#include "Zel/AppLocations/AppLocations.h"

namespace Tavrin {
namespace Core {

// Out of line so that the type information and virtual table live in this library alone.
AppLocations::~AppLocations() = default;

}  // namespace Core
}  // namespace Tavrin

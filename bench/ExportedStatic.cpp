/*
 * Keeps the destructor out of line and builds the object once, on the first call.
 */
#include "ExportedStatic.h"

namespace zelbench {

Selected::~Selected() = default;

const Selected& ExportedFunctionLocalStatic() {
    static const Selected selected;
    return selected;
}

}  // namespace zelbench

// A function-local static behind a shared library's boundary, as GetLocations() is: what any
// call into a shared library costs, for comparison.
#include "baseline_library.h"

namespace zelbench {

namespace {
struct SelectedInLibrary : Selected {};
}  // namespace

const Selected& FunctionLocalStaticInLibrary() {
    static const SelectedInLibrary selected;
    return selected;
}

}  // namespace zelbench

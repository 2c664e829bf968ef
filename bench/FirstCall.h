// The first question of a process, asked one way in each program that links this: through the
// library (FirstCallLibrary.cpp) or by hand (FirstCallByHand.cpp).
#ifndef ZEL_BENCH_FIRSTCALL_H
#define ZEL_BENCH_FIRSTCALL_H

#include <string>

namespace zelbench {

// Decides the layout as GetLocations() does on its first call: 0 for a finished bundle.
int SelectLayout();

// The canonical resources folder of the finished bundle the program lies in.
std::string ResourcesFolder();

}  // namespace zelbench

#endif  // ZEL_BENCH_FIRSTCALL_H

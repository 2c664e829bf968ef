// Every allocation through operator new in the process, the library's included.
#ifndef ZEL_BENCH_COUNTINGALLOCATOR_H
#define ZEL_BENCH_COUNTINGALLOCATOR_H

namespace zelbench {

long AllocationCount();

}  // namespace zelbench

#endif  // ZEL_BENCH_COUNTINGALLOCATOR_H

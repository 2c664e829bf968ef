/*
 * Declares the polymorphic type and exported function through which the baseline hands out its
 * object.
 */
#ifndef ZEL_BENCH_BASELINE_LIBRARY_H
#define ZEL_BENCH_BASELINE_LIBRARY_H

namespace zelbench {

struct Selected {
    virtual ~Selected() = default;
};

__attribute__((visibility("default"))) const Selected& FunctionLocalStaticInLibrary();

}  // namespace zelbench

#endif  // ZEL_BENCH_BASELINE_LIBRARY_H

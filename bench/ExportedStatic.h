// A function-local static behind an exported function of a tiny shared library of its own: what
// any call into a shared library that returns a remembered object costs.
#ifndef ZEL_BENCH_EXPORTEDSTATIC_H
#define ZEL_BENCH_EXPORTEDSTATIC_H

namespace zelbench {

struct Selected {
    virtual ~Selected();
};

__attribute__((visibility("default"))) const Selected& ExportedFunctionLocalStatic();

}  // namespace zelbench

#endif  // ZEL_BENCH_EXPORTEDSTATIC_H

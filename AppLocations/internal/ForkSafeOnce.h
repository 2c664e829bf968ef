// A process-wide value filled once, on first use, that a fork cannot leave half-filled.
//
// The language's guard on function-local statics is not enough: a fork made while another thread
// fills one hands the child the guard taken, and the thread that would release it does not exist
// in the child, which then waits for ever. Here a value being filled is marked with the process
// (on Linux) and the fork generation of the thread filling it; a child has a process of its own,
// and the child of fork() starts a new generation too (a process ID may be reused once its process
// is gone), so a mark left by a thread of the parent counts as no mark at all and the child fills
// the value itself. The process tells the child of _Fork() or of a raw clone(2), which run no fork
// handlers.
//
// Like the language's guard: concurrent first callers wait for the one that fills it and all see
// the same value; an exception, or a cancellation that unwinds, leaves it unfilled and the next
// call fills it again; later calls read one pointer. Unlike it: an object of this type is built by
// constant initialisation, so its own static needs no guard, and the value is never destroyed, so
// the application's static destructors may still read it at exit.
#ifndef ZEL_APPLOCATIONS_INTERNAL_FORKSAFEONCE_H
#define ZEL_APPLOCATIONS_INTERNAL_FORKSAFEONCE_H

#include <sys/types.h>

#include <atomic>
#include <new>

namespace Tavrin {
namespace Core {
namespace internal {

struct OnceState {
    // The value once it is filled, null before.
    std::atomic<const void*> value{nullptr};
    // The process and the fork generation of the thread filling the value, process 0 when none:
    // under the lock that BeginFill and EndFill take.
    pid_t fillerProcess = 0;
    unsigned long long fillerGeneration = 0;
};

// Waits while another thread of this process fills `state`. True when the caller is to fill it
// now, false when it is filled.
bool BeginFill(OnceState& state);
// Ends the fill that BeginFill gave the caller: `value` published, or when null, open again.
void EndFill(OnceState& state, const void* value) noexcept;

template <typename T>
class ForkSafeOnce {
public:
    constexpr ForkSafeOnce() noexcept = default;
    ForkSafeOnce(const ForkSafeOnce&) = delete;
    ForkSafeOnce& operator=(const ForkSafeOnce&) = delete;

    // The value, built in place from what `compute()` returns on the first call that gets to it.
    template <typename Compute>
    const T& Get(Compute compute) {
        const void* value = state_.value.load(std::memory_order_acquire);
        return *static_cast<const T*>(value != nullptr ? value : Fill(compute));
    }

private:
    template <typename Compute>
    const void* Fill(Compute& compute) {
        if (!BeginFill(state_)) return state_.value.load(std::memory_order_acquire);
        // Ends the fill on every way out, the unwinding of a cancelled thread included.
        struct Ending {
            OnceState& state;
            const void* value = nullptr;
            ~Ending() { EndFill(state, value); }
        } ending{state_};
        // A fill that a fork cut short may have left part of an object here: it is built over,
        // as the value is never destroyed and so may own nothing.
        ending.value = new (storage_) T(compute());
        return ending.value;
    }

    OnceState state_;
    // NOLINTNEXTLINE(bugprone-sizeof-expression): T may be a pointer, and is then what is kept
    alignas(T) unsigned char storage_[sizeof(T)] = {};
};

}  // namespace internal
}  // namespace Core
}  // namespace Tavrin

#endif  // ZEL_APPLOCATIONS_INTERNAL_FORKSAFEONCE_H

#include "internal/ForkSafeOnce.h"

#include <pthread.h>
#include <unistd.h>

namespace Tavrin {
namespace Core {
namespace internal {

namespace {

// One lock and one condition for every value. The lock is only held to look at or change a mark,
// never while a value is computed, so a fork waits for no computation.
pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t changed = PTHREAD_COND_INITIALIZER;
// Counts the forks between the first process and this one; under `lock`.
unsigned long long generation = 0;

#ifdef __linux__
// Linux also makes children without the fork handlers, by _Fork() and a raw clone(2): only the
// process tells them from their parent. The fills of E, the tests and the object nest in one
// call, which asks for it once: the fills this thread has begun and not ended, and its process
// as the outermost found it.
thread_local unsigned fillsInProgress = 0;
thread_local pid_t fillingProcess = 0;

pid_t ProcessOfTheFill() { return fillsInProgress != 0 ? fillingProcess : getpid(); }
void FillBegun(pid_t process) {
    fillingProcess = process;
    ++fillsInProgress;
}
void FillEnded() { --fillsInProgress; }
#else
// Every fork runs the fork handlers: the generation tells the child from its parent.
pid_t ProcessOfTheFill() { return 1; }
void FillBegun(pid_t) {}
void FillEnded() {}
#endif

class Locked {
public:
    Locked() noexcept { pthread_mutex_lock(&lock); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    ~Locked() { pthread_mutex_unlock(&lock); }
};

// The lock is taken across a fork, so that the child never inherits it held by a thread it does
// not have.
void BeforeFork() { pthread_mutex_lock(&lock); }
void InParentAfterFork() { pthread_mutex_unlock(&lock); }
void InChildAfterFork() {
    // Every mark was made by a thread of the parent. The condition may count waiters of the
    // parent, whom nothing will wake: a new one takes its place.
    ++generation;
    pthread_cond_init(&changed, nullptr);
    pthread_mutex_unlock(&lock);
}

// Installed when the library is loaded, before any value can be marked, so that no fork copies a
// mark without the handlers; unloading the library removes them. Should there be no memory for
// them, a fork behaves as it would with the language's guard.
[[gnu::constructor]] void InstallForkHandlers() {
    pthread_atfork(BeforeFork, InParentAfterFork, InChildAfterFork);
}

}  // namespace

bool BeginFill(OnceState& state) {
    const pid_t process = ProcessOfTheFill();
    const Locked locked;
    while (state.value.load(std::memory_order_relaxed) == nullptr) {
        if (state.fillerProcess != process || state.fillerGeneration != generation) {
            state.fillerProcess = process;
            state.fillerGeneration = generation;
            FillBegun(process);
            return true;
        }
        // No cancellation point, as the language's guard is none: where cancelling a thread runs
        // no destructors, a waiter cancelled here would keep the lock.
        int cancelState = 0;
        pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancelState);
        pthread_cond_wait(&changed, &lock);
        pthread_setcancelstate(cancelState, nullptr);
    }
    return false;
}

void EndFill(OnceState& state, const void* value) noexcept {
    FillEnded();
    const Locked locked;
    state.fillerProcess = 0;
    state.value.store(value, std::memory_order_release);
    pthread_cond_broadcast(&changed);
}

}  // namespace internal
}  // namespace Core
}  // namespace Tavrin

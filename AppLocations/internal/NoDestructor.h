// Storage for process-wide state that must outlive every static object of the application:
// the value is built in place and its destructor never runs, so a caller asking from its own
// static destructors at exit still reads a live object. Its memory stays reachable from this
// storage, so leak checkers do not count it.
#ifndef ZEL_APPLOCATIONS_INTERNAL_NODESTRUCTOR_H
#define ZEL_APPLOCATIONS_INTERNAL_NODESTRUCTOR_H

#include <new>
#include <utility>

namespace Tavrin {
namespace Core {
namespace internal {

template <typename T>
class NoDestructor {
public:
    template <typename... Args>
    explicit NoDestructor(Args&&... args)
        : object_(new (storage_) T(std::forward<Args>(args)...)) {}
    NoDestructor(const NoDestructor&) = delete;
    NoDestructor& operator=(const NoDestructor&) = delete;

    const T& get() const noexcept { return *object_; }

private:
    alignas(T) unsigned char storage_[sizeof(T)];
    const T* object_;
};

}  // namespace internal
}  // namespace Core
}  // namespace Tavrin

#endif  // ZEL_APPLOCATIONS_INTERNAL_NODESTRUCTOR_H

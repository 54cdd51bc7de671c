#pragma once
#include "engine/core/Object.h"
#include <cstddef>
#include <type_traits>

namespace engine {

// Non-owning handle to an Object-derived T. Reads as null once the target has really been deleted
// (after the end-of-frame destruction, or DestroyImmediate); until then a destroyed target is still
// returned, with IsDestroyed() true. Checking costs one array read; copying allocates nothing.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr(target) {
        if (target) {
            const Object* obj = target;
            slot = obj->Slot();
            generation = obj->Generation();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr(other.ptr), slot(other.slot), generation(other.generation) {}

    // The target, or nullptr once it has been deleted.
    T* Get() const { return ptr && detail::objectSlots[slot].generation() == generation ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Ref<U> of the same target when it is a U (dynamic_cast), else a null Ref.
    template <class U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    template <class U> bool operator==(const Ref<U>& other) const { return Get() == other.Get(); }
    template <class U> bool operator==(const U* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    template <class U> friend class Ref;

    T* ptr = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

} // namespace engine

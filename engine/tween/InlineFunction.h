#pragma once
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity, std::size_t Align = alignof(std::max_align_t)>
class InlineFunction;

// A callable kept in `Capacity` bytes of inline storage aligned to `Align`: it never allocates. A
// callable that does not fit (a lambda capturing too much, or over-aligned) is a compile error;
// capture a pointer to the state instead. Move-only. Calling an empty InlineFunction does nothing and
// returns a value-initialised R.
template <class R, class... Args, std::size_t Capacity, std::size_t Align>
class InlineFunction<R(Args...), Capacity, Align> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}

    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction> &&
                                                !std::is_same_v<std::decay_t<F>, std::nullptr_t>>>
    InlineFunction(F&& f) {
        Emplace(std::forward<F>(f));
    }

    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    // Replaces the stored callable with `f`.
    template <class F> void Emplace(F&& f) {
        using Fn = std::decay_t<F>;
        static_assert(sizeof(Fn) <= Capacity, "callable too big for its inline storage; capture less");
        static_assert(alignof(Fn) <= Align, "callable over-aligned for inline storage");
        static_assert(std::is_invocable_r_v<R, Fn&, Args...>, "callable has the wrong signature");
        Reset();
        if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn>)
            if (f == nullptr) return;
        ::new (static_cast<void*>(storage)) Fn(std::forward<F>(f));
        invoke = [](void* s, Args... args) -> R {
            return static_cast<R>((*static_cast<Fn*>(s))(std::forward<Args>(args)...));
        };
        // A plain copy moves a trivially copyable callable, and nothing destroys it.
        if constexpr (!std::is_trivially_copyable_v<Fn>)
            manage = [](void* self, void* moveTo) {
                Fn* fn = static_cast<Fn*>(self);
                if (moveTo) ::new (moveTo) Fn(std::move(*fn));
                fn->~Fn();
            };
    }

    void Reset() {
        if (manage) manage(storage, nullptr);
        invoke = nullptr;
        manage = nullptr;
    }

    explicit operator bool() const { return invoke != nullptr; }

    R operator()(Args... args) const {
        if (!invoke) return R();
        return invoke(const_cast<unsigned char*>(storage), std::forward<Args>(args)...);
    }
    // The same without the empty check, for callers that know a callable is stored.
    R CallNonEmpty(Args... args) const {
        return invoke(const_cast<unsigned char*>(storage), std::forward<Args>(args)...);
    }

private:
    void MoveFrom(InlineFunction& other) {
        if (!other.invoke) return;
        if (other.manage)
            other.manage(other.storage, storage);
        else
            std::memcpy(storage, other.storage, Capacity);
        invoke = other.invoke;
        manage = other.manage;
        other.invoke = nullptr;
        other.manage = nullptr;
    }

    R (*invoke)(void*, Args...) = nullptr;
    // Destroys the callable in `self`, first moving it to `moveTo` when that is not null; null for
    // trivially copyable callables.
    void (*manage)(void* self, void* moveTo) = nullptr;
    alignas(Align) unsigned char storage[Capacity];
};

} // namespace engine

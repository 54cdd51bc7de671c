#pragma once
#include "engine/core/EventArgs.h"
#include "engine/core/Object.h"
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {
template <class M> struct MemberClass;
template <class C, class R, class... A> struct MemberClass<R (C::*)(A...)> { using type = C; };
template <class C, class R, class... A> struct MemberClass<R (C::*)(A...) const> { using type = const C; };
} // namespace detail

// A multicast list of handlers, called in subscription order inside Raise.
//
// - Handlers are member functions bound to a target (`Add<&Level::OnDone>(this)`; a virtual method
//   dispatches virtually) or free functions. Identity is target + method, or the function.
// - The list raised is the list as it was when raising began: a handler removed during a raise still
//   runs in that raise, one added does not. A nested raise sees the current list.
// - A handler whose target Object has been destroyed (IsDestroyed) is skipped and dropped.
// - Raising allocates nothing. Handlers may add, remove, raise and clear freely.
// - An event must outlive its own raise: do not delete the owner of an event from its handler.
template <class... Args> class Event {
public:
    using Function = void (*)(Args...);

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Subscribes `Method` on `target`. When C derives from Object, the handler lives as long as the target.
    template <auto Method, class C> void Add(C* target) {
        using M = typename detail::MemberClass<decltype(Method)>::type;
        M* bound = target;
        Handler h{&CallMember<Method, M>, const_cast<void*>(static_cast<const void*>(bound)), 0, 0, 0};
        if constexpr (std::is_base_of_v<Object, std::remove_const_t<C>>) {
            const Object* obj = target;
            h.slot = obj->Slot() + 1;
            h.generation = obj->Generation();
        }
        handlers.push_back(h);
    }
    // Removes the most recently added handler with this target and method; false when none matched.
    template <auto Method, class C> bool Remove(C* target) {
        using M = typename detail::MemberClass<decltype(Method)>::type;
        M* bound = target;
        return RemoveMatching(&CallMember<Method, M>, const_cast<void*>(static_cast<const void*>(bound)));
    }
    void Add(Function fn) {
        handlers.push_back(Handler{&CallFunction, reinterpret_cast<void*>(fn), 0, 0, 0});
    }
    bool Remove(Function fn) { return RemoveMatching(&CallFunction, reinterpret_cast<void*>(fn)); }

    // Calls every handler of the list as it is now, in subscription order.
    void Raise(Args... args) {
        if (handlers.empty()) return;
        const std::uint32_t raiseSerial = serial;
        const std::size_t count = handlers.size();
        RaiseScope scope(*this);
        for (std::size_t i = 0; i < count; ++i) {
            Handler& h = handlers[i];
            if (h.removedAt != 0 && h.removedAt <= raiseSerial) continue;
            if (h.slot != 0 && !TargetAlive(h)) {
                if (h.removedAt == 0) MarkRemoved(h);
                continue;
            }
            // The call may grow the list and move it, so read what it needs first.
            Thunk thunk = h.thunk;
            thunk(h.target, args...);
        }
    }
    void operator()(Args... args) { Raise(args...); }

    // True when a live handler is subscribed.
    bool HasHandlers() const { return Count() != 0; }
    // Handlers subscribed and not removed (destroyed targets are not counted).
    std::size_t Count() const {
        std::size_t n = 0;
        for (const Handler& h : handlers)
            n += h.removedAt == 0 && (h.slot == 0 || TargetAlive(h));
        return n;
    }
    // Removes every handler (a raise in progress still calls the ones it started with).
    void Clear() {
        if (raising == 0) {
            handlers.clear();
            return;
        }
        for (Handler& h : handlers)
            if (h.removedAt == 0) MarkRemoved(h);
    }

private:
    using Thunk = void (*)(void*, Args...);
    struct Handler {
        Thunk thunk;
        void* target;
        std::uint32_t slot; // liveness slot + 1 of an Object target, 0 when not tracked
        std::uint32_t generation;
        std::uint32_t removedAt; // serial of the removal, 0 while subscribed
    };

    struct RaiseScope {
        explicit RaiseScope(Event& e) : event(e) { ++event.raising; }
        ~RaiseScope() {
            if (--event.raising == 0 && event.removedPending) event.Compact();
        }
        Event& event;
    };

    template <auto Method, class M> static void CallMember(void* target, Args... args) {
        (static_cast<M*>(target)->*Method)(args...);
    }
    static void CallFunction(void* fn, Args... args) { reinterpret_cast<Function>(fn)(args...); }

    static bool TargetAlive(const Handler& h) {
        const detail::ObjectSlot& s = detail::objectSlots[h.slot - 1];
        return s.generation == h.generation && s.destroyed == 0;
    }

    void MarkRemoved(Handler& h) {
        h.removedAt = ++serial;
        removedPending = true;
    }

    bool RemoveMatching(Thunk thunk, void* target) {
        for (std::size_t i = handlers.size(); i-- > 0;) {
            Handler& h = handlers[i];
            if (h.removedAt != 0 || h.thunk != thunk || h.target != target) continue;
            if (raising == 0)
                handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(i));
            else
                MarkRemoved(h);
            return true;
        }
        return false;
    }

    void Compact() {
        removedPending = false;
        std::erase_if(handlers, [](const Handler& h) { return h.removedAt != 0; });
        serial = 0; // no removal marks remain, so the serial can start over
    }

    std::vector<Handler> handlers;
    std::uint32_t serial = 0;
    std::uint32_t raising = 0;
    bool removedPending = false;
};

// The game's (sender, arguments) events.
template <class TArgs = EventArgs> using EventHandler = Event<Object*, const TArgs&>;

} // namespace engine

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
        Handler h{&CallMember<Method, M>, const_cast<void*>(static_cast<const void*>(bound)), unboundWord, 0};
        if constexpr (std::is_base_of_v<Object, std::remove_const_t<C>>) {
            const Object* obj = target;
            h.word = &detail::objectSlots[obj->Slot()].word;
            h.expected = obj->Generation();
        }
        Append(h);
    }
    // Removes the most recently added handler with this target and method; false when none matched.
    template <auto Method, class C> bool Remove(C* target) {
        using M = typename detail::MemberClass<decltype(Method)>::type;
        M* bound = target;
        return RemoveMatching(&CallMember<Method, M>, const_cast<void*>(static_cast<const void*>(bound)));
    }
    void Add(Function fn) { Append(Handler{&CallFunction, reinterpret_cast<void*>(fn), unboundWord, 0}); }
    bool Remove(Function fn) { return RemoveMatching(&CallFunction, reinterpret_cast<void*>(fn)); }

    // Calls every handler of the list as it is now, in subscription order. The common raise (not
    // nested, nothing removed or destroyed) stays inline; the rest is out of line.
    void Raise(Args... args) {
        if (raising != 0) [[unlikely]] {
            RaiseNested(args...);
            return;
        }
        if (handlers.empty()) return;
        raising = 1;
        // While any raise runs, `handlers` neither grows nor shrinks (additions wait in `pending`), so
        // its storage can be held across the calls.
        Handler* h = handlers.data();
        Handler* const end = h + handlers.size();
        try {
            // Two handlers per iteration: with one, the loop ran up to 1.3x slower or not depending on
            // where the caller's code was placed; with two it kept the speed of an unchecked delegate
            // loop in every placement measured.
            _Pragma("GCC unroll 2") for (; h != end; ++h) {
                if (*h->word == h->expected) [[likely]]
                    h->thunk(h->target, args...);
                else
                    RaiseExceptional(*h, restingSerial, args...);
            }
        } catch (...) {
            EndOuterRaise();
            throw;
        }
        EndOuterRaise();
    }
    void operator()(Args... args) { Raise(args...); }

    // True when a live handler is subscribed.
    bool HasHandlers() const { return Count() != 0; }
    // Handlers subscribed and not removed (destroyed targets are not counted).
    std::size_t Count() const {
        std::size_t n = 0;
        for (const Handler& h : handlers)
            n += *h.word == h.expected;
        for (const Handler& h : pending)
            n += *h.word == h.expected;
        return n;
    }
    // Removes every handler (a raise in progress still calls the ones it started with).
    void Clear() {
        if (raising == 0) {
            handlers.clear();
            return;
        }
        for (Handler& h : handlers)
            MarkRemoved(h);
        for (Handler& h : pending)
            MarkRemoved(h);
    }

private:
    using Thunk = void (*)(void*, Args...);
    // `word` is the target's liveness word (see ObjectSlot) and `expected` the value it holds while the
    // target is alive and not destroyed: its generation. Targets that are not Objects use slot 0, whose
    // word stays 0. Removal stores its serial (2 or more) in the upper half, where a slot word only ever
    // holds its destroyed bit (0 or 1), so a removed handler never matches either: the common case is
    // one compare.
    struct Handler {
        Thunk thunk;
        void* target;
        const std::uint64_t* word;
        std::uint64_t expected;
    };
    static constexpr int removalShift = 32;
    static constexpr std::uint64_t generationMask = 0xFFFFFFFFu;
    static inline const std::uint64_t* const unboundWord = &detail::objectSlots[0].word;

    // Serial of the handler's removal, 0 while subscribed.
    static std::uint32_t RemovedAt(const Handler& h) {
        return static_cast<std::uint32_t>(h.expected >> removalShift);
    }
    static bool Alive(const Handler& h) { return *h.word == (h.expected & generationMask); }

    // A nested raise's bracket: the outermost raise settles the list when it ends.
    struct RaiseScope {
        explicit RaiseScope(Event& e) : event(e), serial(e.serial) { ++event.raising; }
        ~RaiseScope() {
            if (--event.raising == 0 && event.changedDuringRaise) event.Settle();
        }
        Event& event;
        const std::uint32_t serial;
    };

    template <auto Method, class M> static void CallMember(void* target, Args... args) {
        (static_cast<M*>(target)->*Method)(args...);
    }
    static void CallFunction(void* fn, Args... args) { reinterpret_cast<Function>(fn)(args...); }

    // The serial between raises; removals count up from it. No removal marks exist while no raise runs
    // (Settle drops them and restarts the serial), so every removal the outermost raise sees came after
    // it began.
    static constexpr std::uint32_t restingSerial = 1;

    void EndOuterRaise() {
        raising = 0;
        if (changedDuringRaise) [[unlikely]]
            Settle();
    }

    // A raise from inside a handler: the current list, including what was added since the outer raise.
    [[gnu::noinline]] void RaiseNested(Args... args) {
        RaiseScope scope(*this);
        const std::size_t count = handlers.size();
        const std::size_t pendingCount = pending.size();
        for (std::size_t i = 0; i < count; ++i)
            RaiseExceptional(handlers[i], scope.serial, args...);
        for (std::size_t i = 0; i < pendingCount; ++i)
            RaiseExceptional(pending[i], scope.serial, args...);
    }

    // A handler that failed the fast check: removed (it still runs when removed after this raise
    // began), or its target is destroyed (dropped), or, in a nested raise, added during an outer one.
    [[gnu::noinline]] void RaiseExceptional(Handler& h, std::uint32_t raiseSerial, Args... args) {
        const std::uint32_t removedAt = RemovedAt(h);
        if (removedAt != 0) {
            if (removedAt > raiseSerial && Alive(h)) h.thunk(h.target, args...);
        } else if (!Alive(h)) {
            MarkRemoved(h);
        } else {
            h.thunk(h.target, args...);
        }
    }

    void Append(const Handler& h) {
        if (raising == 0) {
            handlers.push_back(h);
        } else {
            pending.push_back(h);
            changedDuringRaise = true;
        }
    }

    void MarkRemoved(Handler& h) {
        if (RemovedAt(h) != 0) return;
        h.expected |= std::uint64_t{++serial} << removalShift;
        changedDuringRaise = true;
    }

    bool RemoveMatching(Thunk thunk, void* target) {
        auto matches = [&](const Handler& h) {
            return RemovedAt(h) == 0 && h.thunk == thunk && h.target == target;
        };
        for (std::size_t i = pending.size(); i-- > 0;)
            if (matches(pending[i])) {
                MarkRemoved(pending[i]);
                return true;
            }
        for (std::size_t i = handlers.size(); i-- > 0;) {
            if (!matches(handlers[i])) continue;
            if (raising == 0)
                handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(i));
            else
                MarkRemoved(handlers[i]);
            return true;
        }
        return false;
    }

    // After the outermost raise: drop what was removed, then take in what was added meanwhile.
    [[gnu::noinline]] void Settle() {
        changedDuringRaise = false;
        auto removed = [](const Handler& h) { return RemovedAt(h) != 0; };
        std::erase_if(handlers, removed);
        std::erase_if(pending, removed);
        handlers.insert(handlers.end(), pending.begin(), pending.end());
        pending.clear();
        serial = restingSerial; // no removal marks remain, so the serial can start over
    }

    std::vector<Handler> handlers;
    std::vector<Handler> pending; // added during a raise
    std::uint32_t serial = restingSerial;
    std::uint32_t raising = 0;
    bool changedDuringRaise = false;
};

// The game's (sender, arguments) events.
template <class TArgs = EventArgs> using EventHandler = Event<Object*, const TArgs&>;

} // namespace engine

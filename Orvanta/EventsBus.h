#pragma once
#include "Orvanta/IEvent.h"
#include "engine/core/Assert.h"
#include "engine/core/Object.h"
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

class IDeferredAction;

// The process-wide publish/subscribe hub. Handlers are registered for an event class; a published
// event reaches the handlers registered for its exact class (not those of its base classes), in
// registration order, on the caller's thread, inside Publish.
//
// - Registration (AddEventListener) and Clear act at once, also from inside a handler: a handler
//   added to the class being delivered is called for the same event.
// - Publish and RemoveEventListener made from inside a handler are queued and carried out in order
//   after the current delivery, so events are delivered one at a time, breadth first, and a handler
//   removed during a delivery still gets the event being delivered.
// - A handler that throws is logged as an exception line; delivery goes on with the next handler.
// - Publishing with nothing queued allocates nothing. Main thread only.
class EventsBus {
public:
    // A function, or a member function bound to its object, taking the event. Two handlers are equal
    // when they call the same function on the same object. A handler bound to an engine Object that
    // has been destroyed is skipped.
    class Handler {
    public:
        using Function = void (*)(const IEvent&);

        Handler(Function function) : thunk(&CallFunction), target(reinterpret_cast<void*>(function)) {}

        // `Method` (taking const IEvent&) called on `target`: Handler::Of<&Score::OnEvent>(this).
        template <auto Method, class C> static Handler Of(C* target) {
            Handler h(&CallMember<Method, C>, const_cast<void*>(static_cast<const void*>(target)));
            if constexpr (std::is_base_of_v<engine::Object, std::remove_const_t<C>>) {
                const engine::Object* object = target;
                h.slot = object->Slot();
                h.expected = object->Generation();
            }
            return h;
        }

        // Calls the function, unless its object has been destroyed.
        void operator()(const IEvent& e) const {
            if (engine::detail::objectSlots[slot].word == expected) thunk(target, e);
        }
        bool operator==(const Handler& other) const { return thunk == other.thunk && target == other.target; }

    private:
        using Thunk = void (*)(void*, const IEvent&);

        Handler(Thunk t, void* object) : thunk(t), target(object) {}

        template <auto Method, class C> static void CallMember(void* object, const IEvent& e) {
            (static_cast<C*>(object)->*Method)(e);
        }
        static void CallFunction(void* function, const IEvent& e) { reinterpret_cast<Function>(function)(e); }

        Thunk thunk;
        void* target;
        // The liveness slot and the word it holds while the object lives (slot 0 stays 0: no object).
        std::uint32_t slot = 0;
        std::uint64_t expected = 0;
    };

    // Appends `listener` to the handlers of `eventType` (no duplicate check), at once.
    static void AddEventListener(std::type_index eventType, Handler listener);
    template <class E> static void AddEventListener(Handler listener) {
        static_assert(std::is_base_of_v<IEvent, E>, "events derive from IEvent");
        AddEventListener(typeid(E), listener);
    }

    // Removes the first registration equal to `listener` from the handlers of every event class
    // (queued while delivering). Removing a handler that is not registered changes nothing.
    static void RemoveEventListener(Handler listener);

    // Delivers `event` to the handlers of its exact class (queued while delivering: a copy of the
    // event is kept, so E must be the event's own class, not a base of it).
    template <class E>
    requires std::is_base_of_v<IEvent, E>
    static void Publish(const E& event) {
        if (!isLocked()) {
            PublishNow(event);
            return;
        }
        ENGINE_ASSERT(typeid(event) == typeid(E)); // a queued copy of a base would lose the event's class
        PublishLater(std::make_shared<const E>(event));
    }
    // The same for an event already shared (of any class); a null event is refused with an error.
    static void Publish(std::shared_ptr<const IEvent> event);

    // Forgets every handler of every class at once. A delivery in progress still calls the handlers it
    // started with; events delivered afterwards find none.
    static void Clear();

    // Back to the start: no handlers, nothing queued, not delivering (tests).
    static void ResetForTests();

private:
    using HandlerList = std::vector<Handler>;
    class LockScope;

    static bool isLocked();
    static void Lock(bool value);
    static void AddDeferredAction(std::unique_ptr<IDeferredAction> action);
    static std::shared_ptr<HandlerList> GetHandlersByType(std::type_index type);
    static void ProcessDeferredActions();
    static void RemoveEventListenerInternal(const Handler& listener);
    static void PublishInternal(const IEvent& eventBase);
    static void PublishNow(const IEvent& eventBase);
    static void PublishLater(std::shared_ptr<const IEvent> eventBase);
};

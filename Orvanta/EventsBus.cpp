/*
 * Delivers events to the handlers of their class, one event at a time. One shared state holds the
 * handler lists, the queue of postponed requests and the lock flag. The outermost Publish or
 * RemoveEventListener takes the lock, does its own work, then drains the queue before releasing
 * it; calls made meanwhile see the lock and only append to the queue. The flag and the containers
 * have no synchronisation, so calls must stay on one thread.
 */
#include "Orvanta/EventsBus.h"
#include "Orvanta/PublishDeferredAction.h"
#include "Orvanta/RemoveDeferredAction.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include <exception>
#include <unordered_map>

namespace {

struct BusState {
    // A list is shared so that a delivery keeps walking it after Clear drops it from the map.
    std::unordered_map<std::type_index, std::shared_ptr<std::vector<EventsBus::Handler>>> Listeners;
    std::vector<std::unique_ptr<IDeferredAction>> DeferredActions;
    bool isLocked = false;
};

// Built on first use, so handlers can be registered even during static initialisation.
BusState& State() {
    static BusState state;
    return state;
}

void LogHandlerFailure(const IEvent& e, const char* what) {
    engine::Log::Exception("EventsBus: a handler of " + engine::TypeRegistry::Get().NameOf(typeid(e)) +
                           " threw: " + what);
}

} // namespace

// Holds the lock for one outermost Publish or RemoveEventListener, released also if it fails.
class EventsBus::LockScope {
public:
    LockScope() { Lock(true); }
    ~LockScope() { Lock(false); }
    LockScope(const LockScope&) = delete;
    LockScope& operator=(const LockScope&) = delete;
};

void EventsBus::AddEventListener(std::type_index eventType, Handler listener) {
    std::shared_ptr<HandlerList>& list = State().Listeners[eventType];
    // After a Clear made by a handler this is a new list, so the delivery still walking the old
    // one does not reach handlers added from then on.
    if (!list) list = std::make_shared<HandlerList>();
    list->push_back(listener);
}

void EventsBus::RemoveEventListener(Handler listener) {
    if (isLocked()) {
        AddDeferredAction(std::make_unique<RemoveDeferredAction>(listener));
        return;
    }
    LockScope lock;
    RemoveEventListenerInternal(listener);
    ProcessDeferredActions();
}

void EventsBus::Publish(std::shared_ptr<const IEvent> event) {
    if (!event) {
        engine::Log::Error("EventsBus: Publish was given no event");
        return;
    }
    if (isLocked())
        PublishLater(std::move(event));
    else
        PublishNow(*event);
}

void EventsBus::Clear() {
    State().Listeners.clear();
}

void EventsBus::ResetForTests() {
    BusState& state = State();
    state.Listeners.clear();
    state.DeferredActions.clear();
    state.isLocked = false;
}

bool EventsBus::isLocked() {
    return State().isLocked;
}

void EventsBus::Lock(bool value) {
    State().isLocked = value;
}

void EventsBus::AddDeferredAction(std::unique_ptr<IDeferredAction> action) {
    State().DeferredActions.push_back(std::move(action));
}

// Returns a shared owner, not a reference, which keeps the list alive for the caller if a handler
// calls Clear.
std::shared_ptr<EventsBus::HandlerList> EventsBus::GetHandlersByType(std::type_index type) {
    auto& listeners = State().Listeners;
    auto it = listeners.find(type);
    return it == listeners.end() ? nullptr : it->second;
}

void EventsBus::PublishNow(const IEvent& eventBase) {
    LockScope lock;
    PublishInternal(eventBase);
    ProcessDeferredActions();
}

void EventsBus::PublishLater(std::shared_ptr<const IEvent> eventBase) {
    AddDeferredAction(std::make_unique<PublishDeferredAction>(std::move(eventBase)));
}

void EventsBus::PublishInternal(const IEvent& eventBase) {
    const std::shared_ptr<HandlerList> list = GetHandlersByType(typeid(eventBase));
    if (!list) return;
    // By index, re-reading the size: handlers added by a handler are called for this event too. The
    // list may grow (and move) during a call, so each handler is copied out before it is called.
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Handler handler = (*list)[i];
        // Exceptions stop here, so a throwing handler also cannot keep the queued requests from
        // being carried out.
        try {
            handler(eventBase);
        } catch (const std::exception& failure) {
            LogHandlerFailure(eventBase, failure.what());
        } catch (...) {
            LogHandlerFailure(eventBase, "an exception that is not a std::exception");
        }
    }
}

// Runs only between deliveries, because erasing during the index walk of PublishInternal would
// make it skip a handler.
void EventsBus::RemoveEventListenerInternal(const Handler& listener) {
    for (auto& [type, list] : State().Listeners)
        for (auto it = list->begin(); it != list->end(); ++it)
            if (*it == listener) {
                list->erase(it);
                // The erase invalidates `it`, so the walk of this list must end. A handler
                // registered twice for a class therefore keeps one registration.
                break;
            }
}

// Carries out requests in the order they were made. If a handler publishes B and then removes h,
// the queue is [B, remove h]: h still receives B and is removed afterwards.
void EventsBus::ProcessDeferredActions() {
    auto& queue = State().DeferredActions;
    // Requests queued by handlers of deferred publishes join this walk, after those before them.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        // Stays valid when a handler makes the queue grow: the vector moves its pointers, not the
        // actions they own.
        const IDeferredAction& action = *queue[i];
        switch (action.ActionType()) {
        case DeferredActions::Publish:
            PublishInternal(*static_cast<const PublishDeferredAction&>(action).Event);
            break;
        case DeferredActions::Remove:
            RemoveEventListenerInternal(static_cast<const RemoveDeferredAction&>(action).HandlerToRemove);
            break;
        default:
            break;
        }
    }
    // Emptied only after the walk, since erasing entries earlier would shift the indexes.
    queue.clear();
}

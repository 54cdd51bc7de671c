#pragma once
#include "Orvanta/EventsBus.h"
#include "Orvanta/IDeferredAction.h"

// A removal of a handler asked for during a delivery.
class RemoveDeferredAction : public IDeferredAction {
public:
    explicit RemoveDeferredAction(EventsBus::Handler handler) : HandlerToRemove(handler) {}

    DeferredActions ActionType() const override { return DeferredActions::Remove; }

    const EventsBus::Handler HandlerToRemove;
};

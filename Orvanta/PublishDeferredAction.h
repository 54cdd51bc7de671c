#pragma once
#include "Orvanta/IDeferredAction.h"
#include "Orvanta/IEvent.h"
#include <memory>

// A publish made during a delivery. It owns its event, which the publisher may have made on its stack.
class PublishDeferredAction : public IDeferredAction {
public:
    explicit PublishDeferredAction(std::shared_ptr<const IEvent> event) : Event(std::move(event)) {}

    DeferredActions ActionType() const override { return DeferredActions::Publish; }

    const std::shared_ptr<const IEvent> Event;
};

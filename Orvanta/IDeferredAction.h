#pragma once
#include "Orvanta/DeferredActions.h"

// A request the EventsBus queues while it delivers and carries out after the current delivery.
class IDeferredAction {
public:
    virtual ~IDeferredAction() = default;
    virtual DeferredActions ActionType() const = 0;
};

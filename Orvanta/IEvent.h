#pragma once

// Marks a class as an event of the EventsBus. The bus routes an event by its exact (most-derived)
// class, so every event class is its own routing key.
class IEvent {
public:
    virtual ~IEvent() = default;
};

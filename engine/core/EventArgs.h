#pragma once

namespace engine {

// Base of event argument records. Events without data pass EventArgs::Empty.
class EventArgs {
public:
    EventArgs() = default;
    EventArgs(const EventArgs&) = default;
    EventArgs& operator=(const EventArgs&) = default;
    virtual ~EventArgs();

    static const EventArgs Empty;
};

} // namespace engine

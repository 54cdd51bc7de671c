#pragma once
#include <cstdint>

// The kinds of request the EventsBus queues while it delivers.
enum class DeferredActions : std::int32_t {
    Remove = 0,
    Publish = 1,
};

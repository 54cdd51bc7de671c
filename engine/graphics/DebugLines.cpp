/*
 * Collects debug lines in one fixed static array. Each access but the frame check itself goes
 * through Current, which empties the sink once Time::frameCount() has changed, so no end-of-frame
 * call is needed. There is no locking, so calls must not overlap between threads.
 */
#include "engine/graphics/DebugLines.h"
#include "engine/core/Time.h"
#include <array>

namespace engine {
namespace {

struct Sink {
    std::array<DebugLine, DebugLines::capacity> lines;
    int count = 0;
    int dropped = 0;
    std::uint64_t frame = 0;
};

Sink& Current() {
    static Sink sink;
    // A new frame starts with no lines.
    if (sink.frame != Time::frameCount()) {
        sink.frame = Time::frameCount();
        sink.count = 0;
        sink.dropped = 0;
    }
    return sink;
}

} // namespace

void DebugLines::Draw(Vector3 start, Vector3 end, Color color) {
    Sink& sink = Current();
    if (sink.count == capacity) {
        ++sink.dropped;
        return;
    }
    sink.lines[static_cast<std::size_t>(sink.count++)] = {start, end, color};
}

std::span<const DebugLine> DebugLines::Lines() {
    Sink& sink = Current();
    // The span views the sink's own array, so lines drawn in a later frame overwrite what it
    // shows.
    return {sink.lines.data(), static_cast<std::size_t>(sink.count)};
}

int DebugLines::Dropped() {
    return Current().dropped;
}

void DebugLines::Clear() {
    Sink& sink = Current();
    sink.count = 0;
    sink.dropped = 0;
}

} // namespace engine

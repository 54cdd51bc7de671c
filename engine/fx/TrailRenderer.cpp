/*
 * Keeps a trail in a fixed ring described by `first`, the slot of the oldest point, and `count`.
 * Wake sizes the ring and has to run before FrameTick records, because the write there takes a
 * remainder by the ring's size. FrameTick then expires, filters and appends, in that order.
 */
#include "engine/fx/TrailRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include <algorithm>

namespace engine {

namespace {
constexpr int minCapacity = 2;
constexpr int maxCapacity = 4096;
} // namespace

TrailRenderer::TrailRenderer() {
    SetTicks(true, false);
}

void TrailRenderer::Clear() {
    first = 0;
    count = 0;
}

void TrailRenderer::Wake() {
    if (capacity < minCapacity || capacity > maxCapacity) {
        int fixed = std::clamp(capacity, minCapacity, maxCapacity);
        Log::Error("TrailRenderer on '" + sceneObject().name() + "': capacity " + std::to_string(capacity) +
                   " is outside " + std::to_string(minCapacity) + ".." + std::to_string(maxCapacity) +
                   "; using " + std::to_string(fixed));
        capacity = fixed;
    }
    ring.assign(static_cast<std::size_t>(capacity), Point{});
    Clear();
}

void TrailRenderer::FrameTick() {
    const double now = Time::time();
    // Points are stored in time order, so the loop can stop at the first one young enough. It runs
    // before the emitting check, so a stopped trail still fades out.
    while (count > 0 && now - At(0).time > time) {
        first = (first + 1) % static_cast<int>(ring.size());
        --count;
    }
    if (!emitting) return;
    Vector3 position = transform().position();
    if (count > 0 && Vector3::Distance(position, At(count - 1).position) < minVertexDistance) return;
    const int size = static_cast<int>(ring.size());
    if (count == size) {
        first = (first + 1) % size;
        --count;
    }
    // With size 4, first 3 and count 2, slots 3 and 0 are taken and the new point goes to (3 + 2)
    // % 4 = 1.
    ring[(first + count) % size] = Point{position, now};
    ++count;
}

void TrailRenderer::Describe(Fields& f) {
    f("time", time);
    f("startWidth", startWidth);
    f("endWidth", endWidth);
    f("startColor", startColor);
    f("endColor", endColor);
    f("minVertexDistance", minVertexDistance);
    f("emitting", emitting);
    f("capacity", capacity);
}

} // namespace engine

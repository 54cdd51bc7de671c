#pragma once
#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include <vector>

namespace engine {

// The recorded path of a moving object, for the renderer to draw as a ribbon. Each frame tick it
// drops the points older than `time` seconds (game time) and, while emitting, adds the object's world
// position when it lies at least minVertexDistance from the newest point. The points live in a ring
// of `capacity` reserved when it wakes: when it is full the oldest point gives way, and recording
// allocates nothing.
class TrailRenderer : public Component {
public:
    float time = 5;
    float startWidth = 1; // at the newest point
    float endWidth = 0;   // at the oldest
    Color startColor = Color::white();
    Color endColor = Color(1, 1, 1, 0);
    float minVertexDistance = 0.1f;
    bool emitting = true;
    // 2..4096; read when it wakes.
    int capacity = 256;

    TrailRenderer();

    // Forgets every point (a pooled object reused elsewhere starts a fresh trail).
    void Clear();
    int positionCount() const { return count; }
    // Point `index`, oldest first (0 ≤ index < positionCount).
    Vector3 GetPosition(int index) const { return At(index).position; }
    // Game time (Time::time) at which point `index` was recorded.
    double GetPositionTime(int index) const { return At(index).time; }

    void Describe(Fields& f) override;

protected:
    void Wake() override;
    void FrameTick() override;

private:
    struct Point {
        Vector3 position;
        double time = 0;
    };

    const Point& At(int index) const {
        ENGINE_ASSERT(index >= 0 && index < count);
        return ring[(static_cast<std::size_t>(first) + static_cast<std::size_t>(index)) % ring.size()];
    }

    std::vector<Point> ring;
    int first = 0;
    int count = 0;
};

} // namespace engine

#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` along local axis `direction` (0 X, 1 Y, 2 Z; default Y), `height` from
// end to end with the caps (default 2), `radius` 0.5 by default. A height below twice the radius
// makes a sphere.
class CapsuleCollider : public Collider {
public:
    float radius() const { return capsuleRadius; }
    // Negative values are taken as their absolute value.
    void SetRadius(float value);
    float height() const { return capsuleHeight; }
    void SetHeight(float value);
    int direction() const { return axis; }
    // Values outside 0..2 are refused with a logged error.
    void SetDirection(int value);

    ColliderShape shape() const override;
    void Describe(Fields& f) override;

private:
    float capsuleRadius = 0.5f;
    float capsuleHeight = 2.0f;
    int axis = 1;
};

} // namespace engine

#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center` (default radius 0.5).
class SphereCollider : public Collider {
public:
    float radius() const { return sphereRadius; }
    // Negative radii are taken as their absolute value.
    void SetRadius(float value);

    ColliderShape shape() const override;
    void Describe(Fields& f) override;

private:
    float sphereRadius = 0.5f;
};

} // namespace engine

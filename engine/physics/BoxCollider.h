#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box around `center`, `size` its full extents in local space (default 1 × 1 × 1).
class BoxCollider : public Collider {
public:
    Vector3 size() const { return boxSize; }
    // Negative extents are taken as their absolute value.
    void SetSize(Vector3 value);

    ColliderShape shape() const override;
    void Describe(Fields& f) override;

private:
    Vector3 boxSize = Vector3::one();
};

} // namespace engine

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Keeps its object turned toward `target`: every frame its forward axis points at the target's
// position, with the world's up as up. Does nothing without a target.
class CameraLookAt : public engine::Component {
public:
    engine::Ref<engine::Transform> target;

    void Describe(engine::Fields& f) override;

protected:
    void FrameTick() override;
};

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/physics/MeshCollider.h"
#include <memory>

// Keeps the mesh collider of its object equal to the current pose of the object's skinned mesh,
// refreshed every 0.2 seconds of game time while enabled (and once on its first frame).
class SkinnedCollisionHelper : public engine::Component {
public:
    static constexpr float refreshInterval = 0.2f;

    SkinnedCollisionHelper();

    // The mesh it bakes the pose into and gives the collider; null before its first frame.
    const std::shared_ptr<engine::Mesh>& Mesh() const { return mesh; }

    // Bakes the renderer's current pose into Mesh() and assigns it as the collider's shared mesh.
    // Does nothing before the first frame; a missing renderer or collider is logged once.
    void UpdateCollisionMesh();

protected:
    void FirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Co_UpdateCollisionMesh();

    std::shared_ptr<engine::Mesh> mesh;
    engine::Ref<engine::MeshCollider> collide;
    engine::Ref<engine::SkinnedMeshRenderer> rend;
    engine::RoutineHandle routine;
    bool reported = false;
};

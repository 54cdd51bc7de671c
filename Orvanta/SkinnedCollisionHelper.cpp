/*
 * Keeps a mesh collider in step with a skinned mesh by baking the current pose into one mesh at
 * intervals. FirstFrame creates that mesh, fetches both components and does the first bake; the
 * routine started in OnEnable repeats it.
 */
#include "Orvanta/SkinnedCollisionHelper.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

SkinnedCollisionHelper::SkinnedCollisionHelper() {
    SetTicks(false, false);
}

void SkinnedCollisionHelper::FirstFrame() {
    mesh = std::make_shared<engine::Mesh>();
    rend = GetComponent<engine::SkinnedMeshRenderer>();
    collide = GetComponent<engine::MeshCollider>();
    UpdateCollisionMesh();
}

void SkinnedCollisionHelper::OnEnable() {
    routine = StartRoutine(Co_UpdateCollisionMesh(), "Co_UpdateCollisionMesh");
}

// Ends the loop, which has no exit of its own, so that enabling again does not leave two running.
void SkinnedCollisionHelper::OnDisable() {
    StopRoutine(routine);
}

engine::Routine SkinnedCollisionHelper::Co_UpdateCollisionMesh() {
    while (true) {
        co_await engine::WaitForSeconds{refreshInterval};
        UpdateCollisionMesh();
    }
}

void SkinnedCollisionHelper::UpdateCollisionMesh() {
    // The mesh exists only from FirstFrame on; an update before that has nothing to bake into.
    if (!mesh) return;
    engine::SkinnedMeshRenderer* renderer = rend.Get();
    engine::MeshCollider* collider = collide.Get();
    if (!renderer || !collider) {
        // Logged once per component, not at each interval. If both components are missing, the
        // message names the SkinnedMeshRenderer.
        if (!reported)
            engine::Log::Error("SkinnedCollisionHelper on '" + sceneObject().name() +
                               "': the object has no " + (renderer ? "MeshCollider" : "SkinnedMeshRenderer") +
                               ", so the collision mesh is not updated");
        reported = true;
        return;
    }
    // Baked before the hand-over, so the collider is given the new pose.
    renderer->BakeMesh(*mesh);
    collider->SetSharedMesh(mesh);
}

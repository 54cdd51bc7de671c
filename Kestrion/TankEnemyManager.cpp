#include "Kestrion/TankEnemyManager.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include <vector>

namespace Orvanta::Kestrion {

namespace {

void TweenToDeadColor(engine::MeshRenderer& renderer) {
    engine::Tween::To<engine::Color>(
        &renderer, [&renderer] { return renderer.color(); },
        [&renderer](engine::Color c) { renderer.SetColor(c); }, TankEnemyManager::kDeadColor,
        TankEnemyManager::kGreySeconds);
}

// The renderers of a dying tank's model; shared, as deaths run on the main thread one at a time.
std::vector<engine::MeshRenderer*>& ModelRenderers() {
    static std::vector<engine::MeshRenderer*> renderers;
    return renderers;
}

} // namespace

void TankEnemyManager::Wake() {
    EnemyManager::Wake();
    // Every renderer, hidden ones too: the walk at death never needs more room.
    if (engine::SceneObject* model = DefaultModel()) model->GetComponentsInChildren(ModelRenderers(), true);
}

void TankEnemyManager::Die() {
    EnemyManager::Die();
    if (engine::SceneObject* model = DefaultModel()) {
        if (auto* renderer = model->GetComponent<engine::MeshRenderer>()) TweenToDeadColor(*renderer);
        // The model's own renderer is met again here, as in the walk over the whole model.
        std::vector<engine::MeshRenderer*>& renderers = ModelRenderers();
        model->GetComponentsInChildren(renderers);
        for (engine::MeshRenderer* renderer : renderers)
            TweenToDeadColor(*renderer);
    }
    if (engine::Rigidbody* body = Rb()) body->AddForce(engine::Vector3(0, 3, 0), engine::ForceMode::Impulse);
}

} // namespace Orvanta::Kestrion

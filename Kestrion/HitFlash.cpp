/*
 * Blends the emission of recorded renderers between their own colour and the flash colour by one
 * amount. Wake must have filled the lists; Flash sets the amount to 1 and a tween feeds SetAmount
 * down to 0.
 */
#include "Kestrion/HitFlash.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/Mathf.h"

namespace Orvanta::Kestrion {

void HitFlash::Describe(engine::Fields& f) {
    f("color", color);
    f("duration", duration);
}

void HitFlash::Wake() {
    for (engine::MeshRenderer* renderer : sceneObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        renderers.emplace_back(renderer);
        // Pushed in step with the renderers, because SetAmount pairs the two lists by index.
        ownEmission.push_back(renderer->emission());
    }
}

void HitFlash::Flash() {
    // Stops a fade still running, which would otherwise write its own amounts against the new one.
    fade.Kill();
    SetAmount(1);
    fade = engine::Tween::Float(
        this, [this] { return amount; }, [this](float v) { SetAmount(v); }, 0.0f, duration);
}

void HitFlash::SetAmount(float value) {
    amount = value;
    for (std::size_t i = 0; i < renderers.size(); ++i)
        if (engine::MeshRenderer* renderer = renderers[i].Get())
            renderer->SetEmission(engine::Color::Lerp(ownEmission[i], color, value));
}

} // namespace Orvanta::Kestrion

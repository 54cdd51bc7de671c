/*
 * Sends a burst of coin particles from a point in the world to an icon on the canvas. Wake sizes
 * one set of buffers per emitter, and FlyCoins fills them again for each flight, so emitters[i]
 * and flights[i] belong together by index. An emitter's active flag doubles as its busy mark:
 * FlyCoins takes the first inactive one and switches it on.
 */
#include "Kestrion/UICoinParticles.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Camera.h"
#include "engine/ui/LayoutRect.h"
#include <algorithm>

namespace Orvanta::Kestrion {

void UICoinParticles::Describe(engine::Fields& f) {
    f("emitters", emitters);
    f("target", target);
    f("coinsPerFlight", coinsPerFlight);
    f("flightDuration", flightDuration);
    f("curveOffset", curveOffset);
    f("endColor", endColor);
}

void UICoinParticles::Wake() {
    // A negative count becomes 0 before the casts to size_t below, where -1 would ask for a huge
    // buffer; FlyCoins returns early on 0.
    coinsPerFlight = std::max(coinsPerFlight, 0);
    flights.resize(emitters.size());
    for (Flight& flight : flights) {
        flight.ends.resize(static_cast<std::size_t>(coinsPerFlight));
        flight.colors.assign(static_cast<std::size_t>(coinsPerFlight), engine::Color32(endColor));
    }
    ReserveFlights(static_cast<int>(emitters.size()), coinsPerFlight);
}

void UICoinParticles::FirstFrame() {
    // Woken once behind the menu, so a kill's first flight takes nothing from the heap.
    for (const engine::Ref<engine::ParticleSystem>& emitter : emitters)
        if (engine::ParticleSystem* system = emitter.Get(); system && !system->sceneObject().activeSelf()) {
            system->sceneObject().SetActive(true);
            system->sceneObject().SetActive(false);
        }
}

void UICoinParticles::FlyCoins(engine::Vector3 worldPosition) {
    const engine::Camera* camera = engine::Camera::main();
    const engine::LayoutRect* icon = target.Get();
    if (!camera || !icon || coinsPerFlight == 0) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(worldPosition);
    // At zero depth or less the point is not in front of the camera, so its x and y mark no
    // visible place.
    if (screen.z <= 0) return;

    for (std::size_t i = 0; i < emitters.size(); ++i) {
        engine::ParticleSystem* emitter = emitters[i].Get();
        if (!emitter || emitter->sceneObject().activeSelf()) continue;
        emitter->sceneObject().SetActive(true);
        emitter->transform().SetPosition({screen.x, screen.y, 0});
        emitter->Emit(coinsPerFlight);
        // Must follow SetPosition: the end point is in the emitter's local space, so moving the
        // emitter afterwards would shift it.
        const engine::Vector3 end = emitter->transform().InverseTransformPoint(icon->position());
        std::fill(flights[i].ends.begin(), flights[i].ends.end(), end);
        StartRoutine(CurveMovement(*emitter, coinsPerFlight, curveOffset, flights[i].ends, flights[i].colors,
                                   flightDuration, {}),
                     "UICoinParticles flight");
        return;
    }
}

} // namespace Orvanta::Kestrion

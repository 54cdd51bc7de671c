#include "Kestrion/WaveField.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/Instantiate.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Camera.h"
#include <cmath>

namespace Orvanta::Kestrion {

void WaveField::Describe(engine::Fields& f) {
    f("crest", crest);
    f("columns", columns);
    f("spacing", spacing);
    f("amplitude", amplitude);
    f("wavelength", wavelength);
    f("period", period);
}

void WaveField::Wake() {
    const engine::SceneObject* original = crest.Get();
    if (!original || columns <= 0 || spacing <= 0) {
        engine::Log::Error("WaveField '" + sceneObject().name() +
                           "': needs a crest template, columns > 0 and spacing > 0; the sea stays flat");
        return;
    }
    crests.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(columns));
    for (int i = 0; i < columns * columns; ++i)
        if (engine::SceneObject* copy = engine::Instantiate(original, &sceneObject()))
            crests.emplace_back(&copy->transform());
}

void WaveField::FrameTick() {
    const engine::Camera* camera = engine::Camera::main();
    if (crests.empty() || !camera) return;
    const engine::Vector3 eye = camera->transform().position();
    const float originX = std::floor(eye.x / spacing) * spacing - spacing * static_cast<float>(columns / 2);
    const float originZ = std::floor(eye.z / spacing) * spacing - spacing * static_cast<float>(columns / 2);
    const float k = 2 * engine::Mathf::PI / (wavelength > 0 ? wavelength : 1);
    const float phase =
        2 * engine::Mathf::PI * static_cast<float>(engine::Time::time()) / (period > 0 ? period : 1);
    for (std::size_t n = 0; n < crests.size(); ++n) {
        const int column = static_cast<int>(n) % columns, row = static_cast<int>(n) / columns;
        // Every other row shifted by half a step, so the crests read as rows of waves, not a grid.
        const float x = originX + spacing * (static_cast<float>(column) + 0.5f * static_cast<float>(row & 1));
        const float z = originZ + spacing * static_cast<float>(row);
        const float y = amplitude * std::sin(k * (z + 0.35f * x) - phase);
        if (engine::Transform* crestTransform = crests[n].Get()) crestTransform->SetPosition({x, y, z});
    }
}

} // namespace Orvanta::Kestrion

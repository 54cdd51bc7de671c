#include "Kestrion/WaveField.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/Instantiate.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Camera.h"
#include <algorithm>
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
    columnStepSin.assign(static_cast<std::size_t>(columns), 0);
    columnStepCos.assign(static_cast<std::size_t>(columns), 0);
    for (int i = 0; i < columns * columns; ++i)
        if (engine::SceneObject* copy = engine::Instantiate(original, &sceneObject()))
            crests.emplace_back(&copy->transform());
}

void WaveField::UpdateColumnSteps(float step) {
    columnStep = step;
    for (std::size_t column = 0; column < columnStepSin.size(); ++column) {
        const double angle = static_cast<double>(step) * static_cast<double>(column);
        columnStepSin[column] = static_cast<float>(std::sin(angle));
        columnStepCos[column] = static_cast<float>(std::cos(angle));
    }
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
    // A crest's height is amplitude * sin(k * (z + 0.35 x) - phase); along a row only x changes, by
    // `spacing` per crest, so the sine follows from the row's first crest by the angle-sum rule.
    const float step = k * 0.35f * spacing;
    if (step != columnStep) UpdateColumnSteps(step);
    // The crests are this object's children: their local positions follow from one world-to-local
    // matrix, stepping by its image of one spacing along x from crest to crest of a row.
    const engine::Matrix4x4& toLocal = transform().worldToLocalMatrix();
    const engine::Vector3 columnStepLocal = toLocal.MultiplyVector({spacing, 0, 0});
    const engine::Vector3 upLocal = toLocal.MultiplyVector({0, 1, 0});
    const std::size_t perRow = static_cast<std::size_t>(columns);
    for (std::size_t rowStart = 0; rowStart < crests.size(); rowStart += perRow) {
        const int row = static_cast<int>(rowStart / perRow);
        // Every other row shifted by half a step, so the crests read as rows of waves, not a grid.
        const float firstX = originX + spacing * 0.5f * static_cast<float>(row & 1);
        const float z = originZ + spacing * static_cast<float>(row);
        const double rowAngle = static_cast<double>(k) * (static_cast<double>(z) + 0.35 * firstX) - phase;
        const float rowSin = amplitude * static_cast<float>(std::sin(rowAngle));
        const float rowCos = amplitude * static_cast<float>(std::cos(rowAngle));
        engine::Vector3 base = toLocal.MultiplyPoint3x4({firstX, 0, z});
        const std::size_t rowEnd = std::min(rowStart + perRow, crests.size());
        for (std::size_t n = rowStart; n < rowEnd; ++n, base += columnStepLocal) {
            const std::size_t column = n - rowStart;
            const float y = rowSin * columnStepCos[column] + rowCos * columnStepSin[column];
            if (engine::Transform* crestTransform = crests[n].Get())
                crestTransform->SetLocalPosition(base + upLocal * y);
        }
    }
}

} // namespace Orvanta::Kestrion

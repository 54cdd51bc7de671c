#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <vector>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace Orvanta::Kestrion {

// The moving surface of a sea: a square grid of wave crests, copies of `crest` made on the wake
// hook as children of this object, that rise and fall in waves travelling along +z. The grid stays
// centred on the main camera in whole steps of `spacing`, so a few hundred crests cover any route
// and a crest never slides under the camera's eye; those that jump from one edge to the other do so
// in the fog. Decoration only: no colliders.
class WaveField : public engine::Component {
public:
    void Describe(engine::Fields& f) override;

    int CrestCount() const { return static_cast<int>(crests.size()); }

protected:
    void Wake() override;
    void FrameTick() override;

private:
    // Fills the sines and cosines of each column's phase step, for the current spacing and wavelength.
    void UpdateColumnSteps(float step);

    engine::Ref<engine::SceneObject> crest;
    int columns = 16;        // crests per side of the grid
    float spacing = 24;      // units between neighbouring crests
    float amplitude = 0.35f; // units up and down
    float wavelength = 60;   // units from crest to crest of the travelling wave
    float period = 4;        // seconds for a wave to travel one wavelength

    std::vector<engine::Ref<engine::Transform>> crests;
    // sin and cos of column × step, the phase a crest gains over the first crest of its row: a row
    // then needs one sine and cosine, not one per crest. Sized on the wake hook.
    std::vector<float> columnStepSin, columnStepCos;
    float columnStep = 0; // the step those hold; 0: not filled yet
};

} // namespace Orvanta::Kestrion

#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// The look of a scene's surroundings: ambient light, distance fog and the sky. A scene carries one
// (the most recently enabled one counts); without any the renderer uses the defaults below and
// clears to the camera's background colour instead of drawing a sky.
class RenderSettings : public Component {
public:
    RenderSettings();
    ~RenderSettings() override;

    // Light that reaches every surface, added to the directional light.
    Color ambientLight{0.42f, 0.45f, 0.52f, 1};
    // Linear fog by distance from the camera: none before fogStartDistance, full fogColor from
    // fogEndDistance on (world units).
    bool fog = true;
    Color fogColor{0.78f, 0.86f, 0.94f, 1};
    float fogStartDistance = 60;
    float fogEndDistance = 300;
    // A vertical gradient behind everything: skyBottomColor at and below the horizon, blending to
    // skyTopColor straight up. Off: the camera's background colour.
    bool sky = true;
    Color skyTopColor{0.26f, 0.52f, 0.88f, 1};
    Color skyBottomColor{0.78f, 0.86f, 0.94f, 1};

    // The settings in force, or nullptr when no RenderSettings is enabled.
    static const RenderSettings* active();

    void Describe(Fields& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine

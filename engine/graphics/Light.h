#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include <vector>

namespace engine {

enum class LightType { Directional = 0 };

// A light shining along its object's forward axis (+Z) from infinitely far away. The renderer
// lights the scene with one: the first enabled directional light.
class Light : public Component {
public:
    Light();
    ~Light() override;

    LightType type = LightType::Directional;
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1;

    // The direction the light travels, in world space (unit length).
    Vector3 direction() const;

    // The light the renderer uses, or nullptr when none is enabled.
    static Light* main();

    void Describe(Fields& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine

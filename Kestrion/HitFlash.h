#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include <vector>

namespace engine {
class MeshRenderer;
}

namespace Orvanta::Kestrion {

// Makes a hit visible: Flash lights every mesh renderer of the object and its descendants (found at
// the wake hook) with `color` as emission, fading back to their own emission over `duration` seconds.
// A new flash restarts the fade.
class HitFlash : public engine::Component {
public:
    HitFlash() { SetTicks(false, false); }

    engine::Color color{1, 1, 1, 1};
    float duration = 0.12f;

    void Flash();
    // 1 at the flash, 0 once faded.
    float Amount() const { return amount; }

    void Describe(engine::Fields& f) override;

protected:
    void Wake() override;

private:
    void SetAmount(float value);

    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    std::vector<engine::Color> ownEmission;
    float amount = 0;
    engine::Tween fade;
};

} // namespace Orvanta::Kestrion

#pragma once
#include "Kestrion/PlayerManager.h"

namespace Orvanta::Kestrion {

// A craft whose visible body (`helicopterModel`) turns with the active weapon: the model is
// re-parented under the weapon each time the weapon changes, keeping its world pose.
class HelicopterPlayer : public PlayerManager {
public:
    void Describe(engine::Fields& f) override;

    engine::Transform* HelicopterModel() const { return helicopterModel.Get(); }

protected:
    void SetActiveWeapon(Weapon* weapon) override;

private:
    engine::Ref<engine::Transform> helicopterModel;
};

} // namespace Orvanta::Kestrion

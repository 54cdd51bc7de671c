#pragma once
#include "Kestrion/EnemyManager.h"
#include "engine/math/Color.h"

namespace Orvanta::Kestrion {

// A ground enemy: after the common death (event included) its model turns grey and it is thrown
// upwards.
class TankEnemyManager : public EnemyManager {
public:
    static constexpr float kGreySeconds = 0.3f;
    static constexpr engine::Color kDeadColor{110 / 255.0f, 110 / 255.0f, 110 / 255.0f, 1};

protected:
    // Sizes the death's walk over the model, so that a death allocates nothing.
    void Wake() override;
    void Die() override;
};

} // namespace Orvanta::Kestrion

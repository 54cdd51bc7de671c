#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class ParticleSystem;
} // namespace engine

namespace Orvanta::Kestrion {

// A ground or water volume that swallows bullets: each bullet that touches it shows a pooled splash
// (gone 2.5 s later) and returns to the pool. Other colliders are ignored.
class GroundTrigger : public engine::Component {
public:
    static constexpr float kSplashSeconds = 2.5f;

    GroundTrigger();
    // `splashFX`; data written as `waterSplashFX` loads into it too.
    void Describe(engine::Fields& f) override;

    engine::ParticleSystem* SplashFX() const { return splashFX.Get(); }

protected:
    void OnTriggerContact(engine::Collider& other) override;

private:
    engine::Ref<engine::ParticleSystem> splashFX;
};

} // namespace Orvanta::Kestrion

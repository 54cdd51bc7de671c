#pragma once
#include "Orvanta/FrameworkUI/UIBaseParticles.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include <vector>

namespace engine {
class LayoutRect;
class ParticleSystem;
} // namespace engine

namespace Orvanta::Kestrion {

// Coins that fly from a kill to the coin counter, on the UI manager's object. Each flight takes an
// idle emitter of `emitters` (objects under an overlay canvas, off while idle), puts it where the
// enemy shows on the screen, emits `coinsPerFlight` coins there and flies them along CurveMovement
// to the icon `target` in `flightDuration` seconds, bent by `curveOffset` (canvas units), fading
// towards `endColor`. A kill while every emitter is in flight shows no coins. A picture only: the
// gameplay view pays the coins at once. Flights allocate nothing once the scene has had its first frame.
class UICoinParticles : public FrameworkUI::UIBaseParticles {
public:
    void Describe(engine::Fields& f) override;

    // Flies coins from where `worldPosition` shows through the main camera (nothing when it is behind
    // the camera or no camera renders).
    void FlyCoins(engine::Vector3 worldPosition);

protected:
    void Wake() override;
    void FirstFrame() override;

private:
    // The end points and colours of one emitter's flight, sized once at wake.
    struct Flight {
        std::vector<engine::Vector3> ends;
        std::vector<engine::Color32> colors;
    };

    std::vector<engine::Ref<engine::ParticleSystem>> emitters;
    engine::Ref<engine::LayoutRect> target;
    int coinsPerFlight = 6;
    float flightDuration = 0.8f;
    engine::Vector3 curveOffset{0, 300, 0};
    engine::Color endColor{1, 0.85f, 0.3f, 0.7f};
    std::vector<Flight> flights;
};

} // namespace Orvanta::Kestrion

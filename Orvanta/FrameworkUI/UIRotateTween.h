#pragma once
#include "Orvanta/FrameworkUI/UILoopingTween.h"
#include "engine/math/Vector3.h"

namespace Orvanta::FrameworkUI {

// Turns its element's local Euler angles from the resting angles by the full difference to `_rotateTo`
// (degrees; by default −360 about z: one whole clockwise turn every 0.5 s, Linear, Restart, which
// loops seamlessly) for as long as it is enabled (see UILoopingTween).
class UIRotateTween : public UILoopingTween {
public:
    UIRotateTween();
    void Describe(engine::Fields& f) override;

protected:
    void CaptureRestingValue() override;
    void RestoreRestingValue() override;
    engine::Tween TweenToTarget(float duration) override;

private:
    engine::Vector3 _rotateTo{0, 0, -360};
    engine::Vector3 _defaultRotation{0, 0, 0};
};

} // namespace Orvanta::FrameworkUI

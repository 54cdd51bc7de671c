#pragma once
#include "Orvanta/FrameworkUI/UILoopingTween.h"
#include "engine/math/Vector3.h"

namespace Orvanta::FrameworkUI {

// Pulses its element's local scale between the resting scale and `_scaleTo` (by default 1.1 every
// 0.5 s each way, OutQuad, Yoyo) for as long as it is enabled (see UILoopingTween).
class UIScaleTween : public UILoopingTween {
public:
    UIScaleTween();
    void Describe(engine::Fields& f) override;

protected:
    void CaptureRestingValue() override;
    void RestoreRestingValue() override;
    engine::Tween TweenToTarget(float duration) override;

private:
    engine::Vector3 _scaleTo{1.1f, 1.1f, 1.1f};
    engine::Vector3 _defaultScale{1, 1, 1};
};

} // namespace Orvanta::FrameworkUI

#pragma once
#include "Orvanta/FrameworkUI/UILoopingTween.h"
#include "engine/math/Vector3.h"

namespace Orvanta::FrameworkUI {

// Moves its element's anchored position from the resting position to the x and y of
// `_anchorPositionTo` (an absolute position, not an offset; Linear, Restart by default) for as long as
// it is enabled (see UILoopingTween). Needs a layout rectangle on its object; without one it logs an
// error at wake and moves nothing.
class UIAnchorPositionTween : public UILoopingTween {
public:
    UIAnchorPositionTween();
    void Describe(engine::Fields& f) override;

protected:
    void CaptureRestingValue() override;
    void RestoreRestingValue() override;
    engine::Tween TweenToTarget(float duration) override;

private:
    engine::Vector3 _anchorPositionTo{0, 0, 0};
    engine::Vector3 _defaultAnchorPosition{0, 0, 0};
};

} // namespace Orvanta::FrameworkUI

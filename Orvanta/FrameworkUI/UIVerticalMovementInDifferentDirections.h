#pragma once
#include "Orvanta/FrameworkUI/UIVerticalSplitTransition.h"

namespace Orvanta::FrameworkUI {

// A vertical split (see UIVerticalSplitTransition) whose background starts fading `fadeInDelay`
// seconds into a show and `fadeOutDelay` seconds into a hide. The view hears of the end when the
// later of the movement and the delayed fade ends: with a delay of 0.5 and the default durations, at
// 0.7 s.
class UIVerticalMovementInDifferentDirections : public UIVerticalSplitTransition {
public:
    void Describe(engine::Fields& f) override;

protected:
    float BackgroundFadeDelay(bool show) const override { return show ? fadeInDelay : fadeOutDelay; }

private:
    float fadeInDelay = 0;
    float fadeOutDelay = 0;
};

} // namespace Orvanta::FrameworkUI

#pragma once
#include "Orvanta/FrameworkUI/UIVerticalSplitTransition.h"
#include "engine/math/Vector3.h"

namespace Orvanta::FrameworkUI {

// A vertical split (see UIVerticalSplitTransition) with a centre block between the two halves, a
// canvas group (required) that fades over `fadeDuration` along the movement's ease and scales between
// hidenCenterScale and shownCenterScale over `movementDuration` along its own eases. Hidden: centre
// alpha hidenCenterAlpha, scale hidenCenterScale; shown: shownCenterAlpha, shownCenterScale.
class UIVerticalMovementInDifferentDirectionsWithFadingCenter : public UIVerticalSplitTransition {
public:
    void Describe(engine::Fields& f) override;

protected:
    bool HasBlocks() const override { return UIVerticalSplitTransition::HasBlocks() && centerContent; }
    void SetCentreState(bool shown) override;
    void InsertCentreTweens(engine::Sequence& sequence, bool show) override;

private:
    engine::Ease scaleCenterInEase = engine::Ease::OutBack;
    engine::Ease scaleCenterOutEase = engine::Ease::OutBack;
    float shownCenterAlpha = 1;
    float hidenCenterAlpha = 0;
    engine::Vector3 shownCenterScale{1, 1, 1};
    engine::Vector3 hidenCenterScale{0.3f, 0.3f, 0.3f};
    engine::Ref<engine::CanvasGroup> centerContent;
};

} // namespace Orvanta::FrameworkUI

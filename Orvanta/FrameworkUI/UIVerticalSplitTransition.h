#pragma once
#include "Orvanta/FrameworkUI/UIViewTransition.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Ease.h"

namespace Orvanta::FrameworkUI {

// What the two vertical split transitions share: a top and a bottom block (authored layout
// rectangles, required) that slide apart to their hidden anchored positions and back together, over
// `movementDuration` seconds, and an optional background canvas group that fades over
// `fadeDuration` seconds, linearly. They work on any kind of view. Hidden: both blocks at their hidden
// positions, the background at hidenBackgroundAlpha; shown: at their shown positions, the background
// at shownBackgroundAlpha. Subclasses add a centre block or fade delays. A transition without both
// blocks logs an error at initialisation and calls back at once, like no transition.
class UIVerticalSplitTransition : public UIViewTransition {
public:
    void Describe(engine::Fields& f) override;

    // Copies movementDuration into duration, then the base set-up.
    void Initialize(UIBaseView& view, Callback endShowingCallback, Callback endHidingCallback) override;
    void Show() override;
    void Hide() override;

protected:
    UIVerticalSplitTransition() = default;

    void InitialShowState() override;
    void EndShowState() override;
    void InitialHideState() override;
    void EndHideState() override;

    // The subclass's own part of the shown (hidden) state, set between the top and the bottom block.
    virtual void SetCentreState(bool shown) { (void)shown; }
    // The subclass's own tweens of a show (hide), inserted after the blocks' and before the background's.
    virtual void InsertCentreTweens(engine::Sequence& sequence, bool show) { (void)sequence, (void)show; }
    // Seconds into a show (hide) at which the background starts fading.
    virtual float BackgroundFadeDelay(bool show) const {
        (void)show;
        return 0;
    }

    // Every required block is set.
    virtual bool HasBlocks() const { return topContent && bottomContent; }

    float movementDuration = 0.6f;
    float fadeDuration = 0.2f;
    engine::Ease movementInEase = engine::Ease::OutBack;
    engine::Ease movementOutEase = engine::Ease::OutBack;

private:
    void SetState(bool shown);
    void InsertTweens(engine::Sequence& sequence, bool show);

    float shownBackgroundAlpha = 1;
    float hidenBackgroundAlpha = 0;
    engine::Vector2 topContentShownPosition{0, 0};
    engine::Vector2 topContentHidenPosition{0, 1200};
    engine::Vector2 bottomContentShownPosition{0, 0};
    engine::Vector2 bottomContentHidenPosition{0, -1200};
    engine::Ref<engine::CanvasGroup> background;
    engine::Ref<engine::LayoutRect> topContent;
    engine::Ref<engine::LayoutRect> bottomContent;
};

} // namespace Orvanta::FrameworkUI

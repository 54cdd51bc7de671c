#pragma once
#include "Orvanta/FrameworkUI/UIViewTransition.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace Orvanta::FrameworkUI {
class UIPopupView;
}

namespace ORSDK::FrameworkUI {

// Scales a popup view's Content (a UIPopupView is needed on the same object) between hiddenScale and
// shownScale over `duration` while its Background dims from initialBackgroundAlpha to
// endBackgroundAlpha and back. Hidden: Content at hiddenScale, content alpha 0, background at
// initialBackgroundAlpha; shown: Content at shownScale, content alpha 1, background at
// endBackgroundAlpha. The content box fades as UIPopupFading tells, so a hide takes at least 0.5 s.
class UIPopupSimpleScaling : public Orvanta::FrameworkUI::UIViewTransition {
public:
    void Describe(engine::Fields& f) override;

    // Takes the canvas groups of Background and Content, adding them when absent. Logs an error when
    // the view is not a popup with both children; the transition then animates nothing.
    void Initialize(Orvanta::FrameworkUI::UIBaseView& view, Callback endShowingCallback,
                    Callback endHidingCallback) override;
    void Show() override;
    void Hide() override;

protected:
    void InitialShowState() override;
    void EndShowState() override;
    void InitialHideState() override;
    void EndHideState() override;

    engine::Ref<engine::CanvasGroup> cgBackground;
    engine::Ref<engine::CanvasGroup> cgContent;
    engine::Vector3 shownScale{1, 1, 1};
    engine::Ease showPopupEase = engine::Ease::OutBack;
    engine::Vector3 hiddenScale{0.3f, 0.3f, 0.3f};
    engine::Ease hidePopupEase = engine::Ease::OutBack;
    float initialBackgroundAlpha = 0;
    float endBackgroundAlpha = 0.6f;

private:
    // Content, when the view is a complete popup.
    engine::LayoutRect* Content() const;
    void SetState(engine::Vector3 scale, float contentAlpha, float backgroundAlpha);

    engine::Ref<Orvanta::FrameworkUI::UIPopupView> popupView;
};

} // namespace ORSDK::FrameworkUI

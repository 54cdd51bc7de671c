#pragma once
#include "Orvanta/FrameworkUI/UIViewTransition.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {
class LayoutRect;
}

namespace Orvanta::FrameworkUI {

class UIPanelView;

// Scales a panel view (needed on the same object) between hiddenScale and shownScale while fading
// its canvas group in or out, both over `duration`. The states set only the scale: a show that
// interrupts a hide fades in from the alpha the hide left.
class UIPanelSimpleScaling : public UIViewTransition {
public:
    void Describe(engine::Fields& f) override;

    // Takes the canvas group of the panel's object, adding one when it has none. Logs an error when
    // the view is not a UIPanelView; the transition then animates nothing.
    void Initialize(UIBaseView& view, Callback endShowingCallback, Callback endHidingCallback) override;
    void Show() override;
    void Hide() override;

protected:
    void InitialShowState() override;
    void EndShowState() override;
    void InitialHideState() override;
    void EndHideState() override;

    engine::Ref<engine::CanvasGroup> cgContent;
    engine::Ref<UIPanelView> panelView;
    engine::Vector3 shownScale{1, 1, 1};
    engine::Ease showEase = engine::Ease::OutBack;
    engine::Vector3 hiddenScale{0.3f, 0.3f, 0.3f};
    engine::Ease hideEase = engine::Ease::OutBack;

private:
    engine::LayoutRect* Content() const;
    void SetScale(engine::Vector3 scale);
    void Animate(engine::Sequence& sequence, float alpha, engine::Vector3 scale, engine::Ease ease);
};

} // namespace Orvanta::FrameworkUI

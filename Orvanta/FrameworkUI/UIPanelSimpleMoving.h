#pragma once
#include "Orvanta/FrameworkUI/UIViewTransition.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Ease.h"

namespace engine {
class LayoutRect;
}

namespace Orvanta::FrameworkUI {

// Slides a panel view (needed on the same object) between two anchored positions: hidden at
// hidenAnchoredPosition, shown at shownAnchoredPosition, each way over `duration`.
class UIPanelSimpleMoving : public UIViewTransition {
public:
    void Describe(engine::Fields& f) override;

    // Logs an error when the view is not a UIPanelView; the transition then animates nothing.
    void Initialize(UIBaseView& view, Callback endShowingCallback, Callback endHidingCallback) override;
    void Show() override;
    void Hide() override;

protected:
    void InitialShowState() override;
    void EndShowState() override;
    void InitialHideState() override;
    void EndHideState() override;

    engine::Vector2 shownAnchoredPosition{0, 0};
    engine::Ease showPanelEase = engine::Ease::InSine;
    engine::Vector2 hidenAnchoredPosition{0, 2048};
    engine::Ease hidePanelEase = engine::Ease::OutSine;

private:
    engine::LayoutRect* Content() const;
    void SetPosition(engine::Vector2 position);
};

} // namespace Orvanta::FrameworkUI

#pragma once
#include "Orvanta/FrameworkUI/UIBaseView.h"

namespace Orvanta::FrameworkUI {

// A view that moves and scales as a whole: its Content is its own layout rectangle.
class UIPanelView : public UIBaseView {
public:
    // The view's own layout rectangle; null until initialised, so also while its transition
    // initialises (transitions read it when they animate).
    engine::LayoutRect* Content() const { return content.Get(); }

    void Initialize(FrameworkUI::UIBaseCanvas& uiCanvas) override;

private:
    engine::Ref<engine::LayoutRect> content;
};

} // namespace Orvanta::FrameworkUI

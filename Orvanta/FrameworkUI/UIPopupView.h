#pragma once
#include "Orvanta/FrameworkUI/UIBaseView.h"

namespace Orvanta::FrameworkUI {

// A view laid out as a dimming background plus a content box: its direct children named exactly
// "Background" and "Content" (with two of a name, the later one). They are found before the
// transition initialises, so popup transitions can take them there.
class UIPopupView : public UIBaseView {
public:
    // The child "Background"'s layout rectangle; null when there is none.
    engine::LayoutRect* Background() const { return background.Get(); }
    // The child "Content"'s layout rectangle; null when there is none.
    engine::LayoutRect* Content() const { return content.Get(); }

    void Initialize(FrameworkUI::UIBaseCanvas& uiCanvas) override;

private:
    engine::Ref<engine::LayoutRect> background;
    engine::Ref<engine::LayoutRect> content;
};

} // namespace Orvanta::FrameworkUI

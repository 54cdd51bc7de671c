#include "Orvanta/FrameworkUI/UIPopupView.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"

namespace Orvanta::FrameworkUI {

void UIPopupView::Initialize(FrameworkUI::UIBaseCanvas& uiCanvas) {
    // Before the base, which initialises the transition: popup transitions take both parts there.
    for (const auto& child : sceneObject().children()) {
        auto* rect = dynamic_cast<engine::LayoutRect*>(&child->transform());
        if (child->name() == "Background")
            background = rect;
        else if (child->name() == "Content")
            content = rect;
    }
    UIBaseView::Initialize(uiCanvas);
}

} // namespace Orvanta::FrameworkUI

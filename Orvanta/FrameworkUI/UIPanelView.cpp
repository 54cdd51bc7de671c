/*
 * Publishes the view's own rectangle as its content once the base initialisation has returned.
 */
#include "Orvanta/FrameworkUI/UIPanelView.h"
#include "engine/ui/LayoutRect.h"

namespace Orvanta::FrameworkUI {

void UIPanelView::Initialize(FrameworkUI::UIBaseCanvas& uiCanvas) {
    UIBaseView::Initialize(uiCanvas);
    content = RectTr();
}

} // namespace Orvanta::FrameworkUI

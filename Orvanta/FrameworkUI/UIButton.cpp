/*
 * Turns pointer clicks into calls of the click list, and sets up the press feedback and layout
 * rectangle once through Initialize.
 */
#include "Orvanta/FrameworkUI/UIButton.h"
#include "Orvanta/FrameworkUI/UIButtonTransition.h"
#include "engine/data/Fields.h"
#include "engine/ui/LayoutRect.h"

namespace Orvanta::FrameworkUI {

UIButton::UIButton() {
    SetTicks(false, false);
}

void UIButton::Describe(engine::Fields& f) {
    f("onClick", onClick);
}

void UIButton::Wake() {
    Initialize();
}

void UIButton::Initialize() {
    // Without this guard a second call would initialise the feedback again, and it could record a
    // half-pressed position or scale as its resting one.
    if (isInit) return;
    buttonTransition = GetComponent<UIButtonTransition>();
    if (UIButtonTransition* feedback = buttonTransition.Get()) feedback->Initialize(*this);
    rectTr = dynamic_cast<engine::LayoutRect*>(&transform());
    isInit = true;
}

void UIButton::SetEnable(bool value) {
    isEnable = value;
}

void UIButton::OnPointerClick(engine::PointerEventData& eventData) {
    (void)eventData;
    if (isEnable) onClick.Invoke();
}

} // namespace Orvanta::FrameworkUI

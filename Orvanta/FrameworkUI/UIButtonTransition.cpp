/*
 * Supplies the do-nothing base of press feedback: Initialize keeps a reference to the owning
 * button, and both pointer handlers discard their event until a subclass overrides them.
 */
#include "Orvanta/FrameworkUI/UIButtonTransition.h"
#include "Orvanta/FrameworkUI/UIButton.h"

namespace Orvanta::FrameworkUI {

UIButtonTransition::UIButtonTransition() {
    SetTicks(false, false);
}

void UIButtonTransition::Initialize(UIButton& owner) {
    button = &owner;
}

void UIButtonTransition::OnPointerDown(engine::PointerEventData& eventData) {
    (void)eventData;
}

void UIButtonTransition::OnPointerUp(engine::PointerEventData& eventData) {
    (void)eventData;
}

} // namespace Orvanta::FrameworkUI

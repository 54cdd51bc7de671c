/*
 * Slides the button's face away on press and back on release. Initialize has to run first, because
 * both moves are worked out from the resting position it records.
 */
#include "Orvanta/FrameworkUI/UIButtonPressedTransition.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiTween.h"

namespace Orvanta::FrameworkUI {

void UIButtonPressedTransition::Describe(engine::Fields& f) {
    UIButtonTransition::Describe(f);
    f("forward", forward);
    f("offset", offset);
    f("duration", duration);
}

void UIButtonPressedTransition::Initialize(UIButton& owner) {
    if (engine::LayoutRect* face = forward.Get())
        anchoredPositionDefault = face->anchoredPosition();
    else
        engine::Log::Error("UIButtonPressedTransition on '" + sceneObject().name() +
                           "': no 'forward' face is set; the button will give no press feedback");
    UIButtonTransition::Initialize(owner);
}

void UIButtonPressedTransition::OnPointerDown(engine::PointerEventData&) {
    // The target is measured from the recorded rest, not from the current position, so quick
    // repeated presses do not add up. A rest of (0, 50) with the default offset gives (0, 40).
    MoveFaceTo(anchoredPositionDefault - offset);
}

void UIButtonPressedTransition::OnPointerUp(engine::PointerEventData&) {
    MoveFaceTo(anchoredPositionDefault);
}

void UIButtonPressedTransition::MoveFaceTo(engine::Vector2 anchoredPosition) {
    // The face is looked up at each event, so an unset one makes the press do nothing.
    if (engine::LayoutRect* face = forward.Get())
        engine::UiTween::AnchorPos(*face, anchoredPosition, duration);
}

} // namespace Orvanta::FrameworkUI

/*
 * Scales an element on press and back on release. Initialize records the resting scale that both
 * targets are computed from, so it has to run before the first pointer event and while the element
 * is at rest.
 */
#include "Orvanta/FrameworkUI/UIButtonScaleTransition.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutRect.h"

namespace Orvanta::FrameworkUI {

void UIButtonScaleTransition::Describe(engine::Fields& f) {
    UIButtonTransition::Describe(f);
    f("scaleRectTr", scaleRectTr);
    f("scaleOffset", scaleOffset);
    f("scaleDuration", scaleDuration);
}

void UIButtonScaleTransition::Initialize(UIButton& owner) {
    if (engine::LayoutRect* element = scaleRectTr.Get())
        scaleDefault = element->localScale();
    else
        engine::Log::Error("UIButtonScaleTransition on '" + sceneObject().name() +
                           "': no 'scaleRectTr' is set; the button will give no press feedback");
    UIButtonTransition::Initialize(owner);
}

void UIButtonScaleTransition::OnPointerDown(engine::PointerEventData&) {
    // The offset is added, not multiplied, so the default shrinks by a fixed amount: a resting
    // scale of 1 goes to 0.94, and 2 goes to 1.94.
    ScaleTo(scaleDefault + scaleOffset);
}

void UIButtonScaleTransition::OnPointerUp(engine::PointerEventData&) {
    ScaleTo(scaleDefault);
}

void UIButtonScaleTransition::ScaleTo(engine::Vector3 scale) {
    if (engine::LayoutRect* element = scaleRectTr.Get()) engine::Tween::Scale(*element, scale, scaleDuration);
}

} // namespace Orvanta::FrameworkUI

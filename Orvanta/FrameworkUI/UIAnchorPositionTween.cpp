/*
 * Supplies the looping tween base with what is specific to an anchored position: reading the
 * resting value, putting it back and building the tween towards the target. Each of these goes
 * through rectTr and leaves the element alone when there is no layout rectangle.
 */
#include "Orvanta/FrameworkUI/UIAnchorPositionTween.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiTween.h"

namespace Orvanta::FrameworkUI {

UIAnchorPositionTween::UIAnchorPositionTween()
    : UILoopingTween(engine::Ease::Linear, engine::LoopType::Restart) {}

void UIAnchorPositionTween::Describe(engine::Fields& f) {
    f("_anchorPositionTo", _anchorPositionTo);
    UILoopingTween::Describe(f);
}

void UIAnchorPositionTween::CaptureRestingValue() {
    if (engine::LayoutRect* rect = rectTr.Get()) {
        const engine::Vector2 p = rect->anchoredPosition();
        // Only x and y matter here; z is stored as 0 and is not read when the value is restored.
        _defaultAnchorPosition = {p.x, p.y, 0};
    } else {
        engine::Log::Error("UIAnchorPositionTween on '" + sceneObject().name() +
                           "' needs a layout rectangle there; it will not move");
    }
}

void UIAnchorPositionTween::RestoreRestingValue() {
    if (engine::LayoutRect* rect = rectTr.Get())
        rect->SetAnchoredPosition({_defaultAnchorPosition.x, _defaultAnchorPosition.y});
}

engine::Tween UIAnchorPositionTween::TweenToTarget(float duration) {
    engine::LayoutRect* rect = rectTr.Get();
    // With no rectangle there is nothing to animate, so a default-constructed tween is returned.
    if (!rect) return {};
    return engine::UiTween::AnchorPos(*rect, {_anchorPositionTo.x, _anchorPositionTo.y}, duration);
}

} // namespace Orvanta::FrameworkUI

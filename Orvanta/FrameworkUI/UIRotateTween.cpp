/*
 * Supplies the looping base with an element's local Euler angles as the value to capture, restore
 * and tween.
 */
#include "Orvanta/FrameworkUI/UIRotateTween.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace Orvanta::FrameworkUI {

UIRotateTween::UIRotateTween() : UILoopingTween(engine::Ease::Linear, engine::LoopType::Restart) {}

void UIRotateTween::Describe(engine::Fields& f) {
    f("_rotateTo", _rotateTo);
    UILoopingTween::Describe(f);
}

void UIRotateTween::CaptureRestingValue() {
    _defaultRotation = transform().localEulerAngles();
}

void UIRotateTween::RestoreRestingValue() {
    transform().SetLocalEulerAngles(_defaultRotation);
}

engine::Tween UIRotateTween::TweenToTarget(float duration) {
    // FastBeyond360 keeps the full turn: from 0 to −360 a shortest-path rotation would find equal
    // orientations and not move.
    return engine::Tween::LocalRotate(transform(), _rotateTo, duration, engine::RotateMode::FastBeyond360);
}

} // namespace Orvanta::FrameworkUI

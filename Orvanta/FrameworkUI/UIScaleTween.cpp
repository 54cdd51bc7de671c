/*
 * Supplies the looping base with an element's local scale as the value to capture, restore and
 * tween.
 */
#include "Orvanta/FrameworkUI/UIScaleTween.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace Orvanta::FrameworkUI {

// Yoyo plays each second pass backwards, so the scale never jumps; at 0.5 s a pass, one pulse
// takes 1 s.
UIScaleTween::UIScaleTween() : UILoopingTween(engine::Ease::OutQuad, engine::LoopType::Yoyo) {}

void UIScaleTween::Describe(engine::Fields& f) {
    f("_scaleTo", _scaleTo);
    UILoopingTween::Describe(f);
}

void UIScaleTween::CaptureRestingValue() {
    _defaultScale = transform().localScale();
}

void UIScaleTween::RestoreRestingValue() {
    transform().SetLocalScale(_defaultScale);
}

engine::Tween UIScaleTween::TweenToTarget(float duration) {
    return engine::Tween::Scale(transform(), _scaleTo, duration);
}

} // namespace Orvanta::FrameworkUI

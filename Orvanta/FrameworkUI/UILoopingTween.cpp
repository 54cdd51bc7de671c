/*
 * Ties an endless tween to the wake, enable and disable hooks, leaving the tweened value itself to
 * the subclass.
 */
#include "Orvanta/FrameworkUI/UILoopingTween.h"
#include "engine/data/Fields.h"
#include "engine/ui/LayoutRect.h"

namespace Orvanta::FrameworkUI {

UILoopingTween::UILoopingTween(engine::Ease ease, engine::LoopType loopType)
    : _ease(ease), _loopType(loopType) {
    SetTicks(false, false);
}

void UILoopingTween::Describe(engine::Fields& f) {
    f("_duration", _duration);
    f("_ease", _ease);
    f("_loopType", _loopType);
}

void UILoopingTween::Wake() {
    rectTr = dynamic_cast<engine::LayoutRect*>(&transform());
    CaptureRestingValue();
}

void UILoopingTween::OnEnable() {
    // TweenToTarget starts from the current value, so the resting value has to be back first.
    RestoreRestingValue();
    _tweenInstance = TweenToTarget(_duration).SetEase(_ease).SetLoops(-1, _loopType);
}

void UILoopingTween::OnDisable() {
    // Killed before restoring, so the tween cannot write over the resting value.
    _tweenInstance.Kill();
    RestoreRestingValue();
}

} // namespace Orvanta::FrameworkUI

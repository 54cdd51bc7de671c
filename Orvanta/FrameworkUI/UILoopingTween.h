#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class LayoutRect;
}

namespace Orvanta::FrameworkUI {

// What the three looping UI tweens share: a value of the element is captured at wake as its resting
// value; each enabling puts it back there and plays an endless tween towards the subclass's target
// over `_duration` seconds with `_ease`, looping as `_loopType` says; each disabling kills the tween
// and puts the resting value back. Driven by the hooks only; it does not tick.
class UILoopingTween : public engine::Component {
public:
    void Describe(engine::Fields& f) override;

protected:
    UILoopingTween(engine::Ease ease, engine::LoopType loopType);

    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The element's value now becomes its resting value.
    virtual void CaptureRestingValue() = 0;
    // Puts the resting value back.
    virtual void RestoreRestingValue() = 0;
    // A tween of the value from where it is to the target over `duration` seconds.
    virtual engine::Tween TweenToTarget(float duration) = 0;

    engine::Ref<engine::LayoutRect> rectTr;
    float _duration = 0.5f;
    engine::Ease _ease;
    engine::LoopType _loopType;
    engine::Tween _tweenInstance;
};

} // namespace Orvanta::FrameworkUI

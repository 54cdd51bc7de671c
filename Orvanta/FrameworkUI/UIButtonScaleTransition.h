#pragma once
#include "Orvanta/FrameworkUI/UIButtonTransition.h"
#include "engine/math/Vector3.h"

namespace engine {
class LayoutRect;
}

namespace Orvanta::FrameworkUI {

// Press feedback that shrinks the button: pointer down scales `scaleRectTr` to its resting scale plus
// `scaleOffset` over `scaleDuration` seconds, pointer up scales it back, both with the tween library's
// default ease (OutQuad). The resting scale is taken once, when the button initialises this feedback.
class UIButtonScaleTransition : public UIButtonTransition {
public:
    void Describe(engine::Fields& f) override;

    // Takes the element's resting scale (an error is logged when `scaleRectTr` is not set).
    void Initialize(UIButton& button) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    void ScaleTo(engine::Vector3 scale);

    engine::Ref<engine::LayoutRect> scaleRectTr;
    engine::Vector3 scaleOffset{-0.06f, -0.06f, -0.06f};
    float scaleDuration = 0.1f;
    engine::Vector3 scaleDefault{1, 1, 1};
};

} // namespace Orvanta::FrameworkUI

#pragma once
#include "Orvanta/FrameworkUI/UIButtonTransition.h"
#include "engine/math/Vector2.h"

namespace engine {
class LayoutRect;
}

namespace Orvanta::FrameworkUI {

// Press feedback that sinks the button's face: pointer down slides `forward` by `offset` below its
// resting anchored position over `duration` seconds, pointer up slides it back, both with the tween
// library's default ease (OutQuad). The resting position is taken once, when the button initialises
// this feedback. The two tweens are not stopped by each other: a quick release runs beside the press
// and the face comes to rest where it started.
class UIButtonPressedTransition : public UIButtonTransition {
public:
    void Describe(engine::Fields& f) override;

    // Takes the face's resting position (an error is logged when `forward` is not set).
    void Initialize(UIButton& button) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    void MoveFaceTo(engine::Vector2 anchoredPosition);

    engine::Ref<engine::LayoutRect> forward;
    engine::Vector2 offset{0, 10};
    float duration = 0.08f;
    engine::Vector2 anchoredPositionDefault{1, 1};
};

} // namespace Orvanta::FrameworkUI

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/PointerHandlers.h"

namespace Orvanta::FrameworkUI {

class UIButton;

// Press feedback of a UIButton on the same scene object. The button initialises it once; it hears
// pointer down and up on its own, whether or not the button currently takes clicks. The base plays
// nothing; concrete kinds animate the button's face. It does not tick (SetTicks in a subclass that must).
class UIButtonTransition : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
public:
    // Stores the button this feedback belongs to.
    virtual void Initialize(UIButton& button);
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    UIButtonTransition();

    engine::Ref<UIButton> button;
    // Free for subclasses that keep their feedback as one sequence.
    engine::Sequence animInstance;
};

} // namespace Orvanta::FrameworkUI

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class LayoutRect;
}

namespace Orvanta::FrameworkUI {

class UIButtonTransition;

// The UI framework's button: a completed pointer click on its object invokes its authored click list
// while clicks are enabled. Press feedback (a UIButtonTransition on the same object) is initialised
// once, by the button's own wake hook or by the UI manager's, whichever comes first.
class UIButton : public engine::Component, public engine::IPointerClickHandler {
public:
    // What a click does: authored calls without arguments, then listeners added in code.
    using ButtonClickedEvent = engine::CallbackList<>;

    UIButton();

    void Describe(engine::Fields& f) override;

    // The click list, for adding or removing listeners at run time.
    ButtonClickedEvent& OnClick() { return onClick; }
    // The button's own layout rectangle; null until initialised.
    engine::LayoutRect* RectTr() const { return rectTr.Get(); }

    // Finds and initialises the press feedback and takes the layout rectangle; later calls do nothing.
    void Initialize();
    // Enables or disables clicks. Press feedback plays either way.
    void SetEnable(bool isEnable);

    // Invokes the click list when clicks are enabled; nothing else.
    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Wake() override;

private:
    ButtonClickedEvent onClick;
    bool isInit = false;
    bool isEnable = true;
    engine::Ref<engine::LayoutRect> rectTr;
    engine::Ref<UIButtonTransition> buttonTransition;
};

} // namespace Orvanta::FrameworkUI

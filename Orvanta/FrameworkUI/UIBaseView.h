#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"

namespace engine {
class LayoutRect;
}

namespace Orvanta::FrameworkUI {

class UIBaseCanvas;
class UIBaseManager;
class UIViewTransition;

// The unit of a screen that shows and hides. It lives under its screen's "Root"; its object is
// switched on when it starts showing and off when it has finished hiding. With a UIViewTransition on
// its own object the show and hide animate and end when the animation completes; without one they
// end at once.
//
// Order of effects of a show: the view's object on, OnStartShowingEvent (the screen switches itself
// on there), then the transition's show, or OnEndShowingEvent at once. Of a hide: OnStartHidingEvent,
// the transition's hide, or at once: the object off, then OnEndHidingEvent. An animation interrupted
// by the opposite one never ends, so its phase raises no end event. Every event's sender is the view
// and its arguments EventArgs::Empty.
//
// Subclasses extend Initialize, calling their direct base first. Overrides of the four hooks call
// the base version, which switches the object and raises the event.
class UIBaseView : public engine::Component {
public:
    engine::EventHandler<> OnStartShowingEvent;
    engine::EventHandler<> OnEndShowingEvent;
    engine::EventHandler<> OnStartHidingEvent;
    engine::EventHandler<> OnEndHidingEvent;

    // The view's own layout rectangle; null until initialised.
    engine::LayoutRect* RectTr() const { return rectTr.Get(); }
    // The screen that owns the view; null until initialised.
    FrameworkUI::UIBaseCanvas* UIBaseCanvas() const { return uiBaseCanvas.Get(); }
    // The owning screen's manager (downcast it to reach a concrete manager).
    UIBaseManager* BaseManager() const;

    // Stores the screen, then finds the transition on the view's own object and initialises it with
    // callbacks into this view's OnEndShowing and OnEndHiding, then takes the layout rectangle.
    virtual void Initialize(FrameworkUI::UIBaseCanvas& uiCanvas);

protected:
    friend class FrameworkUI::UIBaseCanvas;

    // Starts showing; only the owning screen calls it (show a view by showing its screen).
    virtual void Show();

public:
    // Starts hiding (close buttons, game code hiding one view).
    virtual void Hide();

protected:
    // Switches the view's object on, then raises OnStartShowingEvent.
    virtual void OnStartShowing();
    // Raises OnEndShowingEvent.
    virtual void OnEndShowing();
    // Raises OnStartHidingEvent.
    virtual void OnStartHiding();
    // Switches the view's object off, then raises OnEndHidingEvent.
    virtual void OnEndHiding();

    engine::Ref<FrameworkUI::UIBaseCanvas> uiBaseCanvas;
    engine::Ref<UIViewTransition> transition;

private:
    engine::Ref<engine::LayoutRect> rectTr;
};

} // namespace Orvanta::FrameworkUI

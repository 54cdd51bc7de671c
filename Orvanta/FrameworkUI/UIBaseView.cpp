/*
 * Runs the show and hide sequences of one view. Each opens with its start hook and finishes with
 * its end hook, which is called either directly or by the transition through the callbacks handed
 * over in Initialize. The hooks switch the view's object and raise the events its screen listens
 * to.
 */
#include "Orvanta/FrameworkUI/UIBaseView.h"
#include "Orvanta/FrameworkUI/UIBaseCanvas.h"
#include "Orvanta/FrameworkUI/UIViewTransition.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"

namespace Orvanta::FrameworkUI {

UIBaseManager* UIBaseView::BaseManager() const {
    FrameworkUI::UIBaseCanvas* screen = uiBaseCanvas.Get();
    // A view that is not initialised yet, or whose screen is gone, has no manager to give.
    return screen ? screen->BaseManager() : nullptr;
}

void UIBaseView::Initialize(FrameworkUI::UIBaseCanvas& uiCanvas) {
    uiBaseCanvas = &uiCanvas;
    transition = GetComponent<UIViewTransition>();
    // The lambdas call the virtual hooks, so a subclass's overrides also run when an animation
    // ends.
    if (UIViewTransition* t = transition.Get())
        t->Initialize(
            *this, [this] { OnEndShowing(); }, [this] { OnEndHiding(); });
    rectTr = dynamic_cast<engine::LayoutRect*>(&transform());
}

void UIBaseView::Show() {
    UIViewTransition* t = transition.Get();
    OnStartShowing();
    if (t)
        t->Show();
    else
        OnEndShowing();
}

void UIBaseView::Hide() {
    UIViewTransition* t = transition.Get();
    OnStartHiding();
    if (t)
        t->Hide();
    else
        OnEndHiding();
}

void UIBaseView::OnStartShowing() {
    sceneObject().SetActive(true);
    OnStartShowingEvent.Raise(this, engine::EventArgs::Empty);
}

void UIBaseView::OnEndShowing() {
    OnEndShowingEvent.Raise(this, engine::EventArgs::Empty);
}

void UIBaseView::OnStartHiding() {
    OnStartHidingEvent.Raise(this, engine::EventArgs::Empty);
}

void UIBaseView::OnEndHiding() {
    sceneObject().SetActive(false);
    OnEndHidingEvent.Raise(this, engine::EventArgs::Empty);
}

} // namespace Orvanta::FrameworkUI

/*
 * Grows and shrinks a popup's content box while UIPopupFading handles the box's alpha and the
 * dimming of the background. Initialize binds the popup and its two canvas groups, and each later
 * step first asks Content() whether all three are present. Show and Hide then add a scale tween
 * beside the fades, while the state methods write scale and alphas directly through SetState.
 * Without a complete popup only the base transition's own behaviour remains.
 */
#include "Orvanta/FrameworkUI/UIPopupSimpleScaling.h"
#include "Orvanta/FrameworkUI/UIPopupFading.h"
#include "Orvanta/FrameworkUI/UIPopupView.h"
#include "engine/data/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRect.h"

namespace ORSDK::FrameworkUI {

using Orvanta::FrameworkUI::UIBaseView;
using Orvanta::FrameworkUI::UIPopupFading;
using Orvanta::FrameworkUI::UIPopupView;
using Orvanta::FrameworkUI::UIViewTransition;

void UIPopupSimpleScaling::Describe(engine::Fields& f) {
    UIViewTransition::Describe(f);
    f("shownScale", shownScale);
    f("showPopupEase", showPopupEase);
    f("hiddenScale", hiddenScale);
    f("hidePopupEase", hidePopupEase);
    f("initialBackgroundAlpha", initialBackgroundAlpha);
    f("endBackgroundAlpha", endBackgroundAlpha);
}

void UIPopupSimpleScaling::Initialize(UIBaseView& owner, Callback endShowing, Callback endHiding) {
    // The name is passed for the error message only. A failed Bind leaves popupView null, which
    // turns off scaling and fading but not the base transition.
    popupView = UIPopupFading::Bind(owner, "UIPopupSimpleScaling", cgBackground, cgContent);
    UIViewTransition::Initialize(owner, std::move(endShowing), std::move(endHiding));
}

engine::LayoutRect* UIPopupSimpleScaling::Content() const {
    UIPopupView* popup = popupView.Get();
    // A non-null result promises that cgBackground and cgContent are set too; Show, Hide and
    // SetState dereference them on that basis.
    return popup && cgBackground && cgContent ? popup->Content() : nullptr;
}

void UIPopupSimpleScaling::Show() {
    engine::LayoutRect* content = Content();
    if (!content) return UIViewTransition::Show();
    // All tweens start at 0. By default the box grows from 0.3 to 1, passing slightly above 1
    // because of OutBack, while the background goes from alpha 0 to 0.6.
    AnimateShow([&](engine::Sequence& s) {
        UIPopupFading::InsertShowFades(s, *cgBackground, endBackgroundAlpha, *cgContent, duration);
        s.Insert(0, engine::Tween::Scale(*content, shownScale, duration).SetEase(showPopupEase));
    });
}

void UIPopupSimpleScaling::Hide() {
    engine::LayoutRect* content = Content();
    if (!content) return UIViewTransition::Hide();
    // The scale starts at once but the content fade waits until 0.3 s, so the box is seen
    // shrinking before it vanishes. With a duration of 0.2 s it rests at hiddenScale, still
    // opaque, for 0.1 s.
    AnimateHide([&](engine::Sequence& s) {
        UIPopupFading::InsertHideFades(s, *cgBackground, initialBackgroundAlpha, *cgContent, duration);
        s.Insert(0, engine::Tween::Scale(*content, hiddenScale, duration).SetEase(hidePopupEase));
    });
}

void UIPopupSimpleScaling::SetState(engine::Vector3 scale, float contentAlpha, float backgroundAlpha) {
    engine::LayoutRect* content = Content();
    // Leaves scale and alphas alike untouched when a part is absent, so a popup is not left half
    // set.
    if (!content) return;
    content->SetLocalScale(scale);
    UIPopupFading::SetAlphas(*cgBackground, backgroundAlpha, *cgContent, contentAlpha);
}

// By default this means scale 0.3 and both alphas 0. EndHideState sets the same values, so a
// finished hide and the start of a show look alike.
void UIPopupSimpleScaling::InitialShowState() {
    SetState(hiddenScale, 0, initialBackgroundAlpha);
    UIViewTransition::InitialShowState();
}

void UIPopupSimpleScaling::EndShowState() {
    SetState(shownScale, 1, endBackgroundAlpha);
    UIViewTransition::EndShowState();
}

void UIPopupSimpleScaling::InitialHideState() {
    SetState(shownScale, 1, endBackgroundAlpha);
    UIViewTransition::InitialHideState();
}

void UIPopupSimpleScaling::EndHideState() {
    SetState(hiddenScale, 0, initialBackgroundAlpha);
    UIViewTransition::EndHideState();
}

} // namespace ORSDK::FrameworkUI

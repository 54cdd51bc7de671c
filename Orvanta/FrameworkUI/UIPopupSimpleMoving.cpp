/*
 * Slides a popup's content box between two anchored positions while the box fades and the
 * background dims. The hidden state is the hidden position, content alpha 0 and
 * initialBackgroundAlpha; the shown state is the shown position, content alpha 1 and
 * endBackgroundAlpha. Show and Hide animate towards one of these through a sequence shared with
 * UIPopupFading, and SetState applies one at once. When the view is not a complete popup, the base
 * transition runs alone.
 */
#include "Orvanta/FrameworkUI/UIPopupSimpleMoving.h"
#include "Orvanta/FrameworkUI/UIPopupFading.h"
#include "Orvanta/FrameworkUI/UIPopupView.h"
#include "engine/data/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiTween.h"

namespace Orvanta::FrameworkUI {

void UIPopupSimpleMoving::Describe(engine::Fields& f) {
    UIViewTransition::Describe(f);
    f("shownAnchoredPosition", shownAnchoredPosition);
    f("showPopupEase", showPopupEase);
    f("hidenAnchoredPosition", hidenAnchoredPosition);
    f("hidePopupEase", hidePopupEase);
    f("initialBackgroundAlpha", initialBackgroundAlpha);
    f("endBackgroundAlpha", endBackgroundAlpha);
}

void UIPopupSimpleMoving::Initialize(UIBaseView& owner, Callback endShowing, Callback endHiding) {
    // Null when the view lacks a part; Content() then stays null and the base still gets the view
    // and callbacks.
    popupView = UIPopupFading::Bind(owner, "UIPopupSimpleMoving", cgBackground, cgContent);
    UIViewTransition::Initialize(owner, std::move(endShowing), std::move(endHiding));
}

engine::LayoutRect* UIPopupSimpleMoving::Content() const {
    UIPopupView* popup = popupView.Get();
    // Both groups are tested along with the popup because callers dereference them as soon as this
    // returns non-null.
    return popup && cgBackground && cgContent ? popup->Content() : nullptr;
}

void UIPopupSimpleMoving::Show() {
    engine::LayoutRect* content = Content();
    if (!content) return UIViewTransition::Show();
    // The slide and the background take `duration`, the content fade its own fixed 0.2 s. With a
    // duration of 0.5 s the box is therefore opaque while it still has 0.3 s to travel.
    AnimateShow([&](engine::Sequence& s) {
        UIPopupFading::InsertShowFades(s, *cgBackground, endBackgroundAlpha, *cgContent, duration);
        s.Insert(
            0, engine::UiTween::AnchorPos(*content, shownAnchoredPosition, duration).SetEase(showPopupEase));
    });
}

void UIPopupSimpleMoving::Hide() {
    engine::LayoutRect* content = Content();
    if (!content) return UIViewTransition::Hide();
    // The content stays opaque for the first 0.3 s. If `duration` is 0.4 s, the box arrives at 0.4
    // s but the sequence lasts until its fade ends at 0.5 s.
    AnimateHide([&](engine::Sequence& s) {
        UIPopupFading::InsertHideFades(s, *cgBackground, initialBackgroundAlpha, *cgContent, duration);
        s.Insert(
            0, engine::UiTween::AnchorPos(*content, hidenAnchoredPosition, duration).SetEase(hidePopupEase));
    });
}

void UIPopupSimpleMoving::SetState(engine::Vector2 position, float contentAlpha, float backgroundAlpha) {
    engine::LayoutRect* content = Content();
    if (!content) return;
    content->SetAnchoredPosition(position);
    // SetAlphas takes the background first, whereas this method takes the content alpha first.
    // Both are floats, so a swapped pair would still compile.
    UIPopupFading::SetAlphas(*cgBackground, backgroundAlpha, *cgContent, contentAlpha);
}

void UIPopupSimpleMoving::InitialShowState() {
    SetState(hidenAnchoredPosition, 0, initialBackgroundAlpha);
    UIViewTransition::InitialShowState();
}

void UIPopupSimpleMoving::EndShowState() {
    SetState(shownAnchoredPosition, 1, endBackgroundAlpha);
    UIViewTransition::EndShowState();
}

// Sets the same values as EndShowState, so a hide starts from the complete shown look; the two
// must be changed together.
void UIPopupSimpleMoving::InitialHideState() {
    SetState(shownAnchoredPosition, 1, endBackgroundAlpha);
    UIViewTransition::InitialHideState();
}

void UIPopupSimpleMoving::EndHideState() {
    SetState(hidenAnchoredPosition, 0, initialBackgroundAlpha);
    UIViewTransition::EndHideState();
}

} // namespace Orvanta::FrameworkUI

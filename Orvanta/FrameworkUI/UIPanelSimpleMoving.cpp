/*
 * Moves a panel's content by adding one anchored-position tween to the sequence that the base
 * transition builds in AnimateShow or AnimateHide. The four state methods place the content at
 * once at one end of the same path and then run the base step. All of them reach the content
 * through Content(); when it is null, Show and Hide use the plain base versions and the states
 * leave the position alone.
 */
#include "Orvanta/FrameworkUI/UIPanelSimpleMoving.h"
#include "Orvanta/FrameworkUI/UIPanelView.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiTween.h"

namespace Orvanta::FrameworkUI {

void UIPanelSimpleMoving::Describe(engine::Fields& f) {
    UIViewTransition::Describe(f);
    f("shownAnchoredPosition", shownAnchoredPosition);
    f("showPanelEase", showPanelEase);
    f("hidenAnchoredPosition", hidenAnchoredPosition);
    f("hidePanelEase", hidePanelEase);
}

void UIPanelSimpleMoving::Initialize(UIBaseView& owner, Callback endShowing, Callback endHiding) {
    // This check only reports. The base is initialised either way, so it still receives the view
    // and both callbacks.
    if (!dynamic_cast<UIPanelView*>(&owner))
        engine::Log::Error("UIPanelSimpleMoving on '" + sceneObject().name() +
                           "' needs a UIPanelView there; it will not animate");
    UIViewTransition::Initialize(owner, std::move(endShowing), std::move(endHiding));
}

// Looked up on each call instead of being stored in Initialize, because the panel has no content
// yet at that point. A null view or another kind of view gives null.
engine::LayoutRect* UIPanelSimpleMoving::Content() const {
    auto* panel = dynamic_cast<UIPanelView*>(view.Get());
    return panel ? panel->Content() : nullptr;
}

void UIPanelSimpleMoving::Show() {
    engine::LayoutRect* content = Content();
    if (!content) return UIViewTransition::Show();
    // Inserted at 0, so the slide starts with the sequence. With the default fields a full show
    // takes y from 2048 to 0.
    AnimateShow([&](engine::Sequence& s) {
        s.Insert(
            0, engine::UiTween::AnchorPos(*content, shownAnchoredPosition, duration).SetEase(showPanelEase));
    });
}

void UIPanelSimpleMoving::Hide() {
    engine::LayoutRect* content = Content();
    if (!content) return UIViewTransition::Hide();
    AnimateHide([&](engine::Sequence& s) {
        s.Insert(
            0, engine::UiTween::AnchorPos(*content, hidenAnchoredPosition, duration).SetEase(hidePanelEase));
    });
}

void UIPanelSimpleMoving::SetPosition(engine::Vector2 position) {
    if (engine::LayoutRect* content = Content()) content->SetAnchoredPosition(position);
}

void UIPanelSimpleMoving::InitialShowState() {
    SetPosition(hidenAnchoredPosition);
    UIViewTransition::InitialShowState();
}

void UIPanelSimpleMoving::EndShowState() {
    SetPosition(shownAnchoredPosition);
    UIViewTransition::EndShowState();
}

// A hide begins at the position where a show ends, just as a show begins where a hide ends.
void UIPanelSimpleMoving::InitialHideState() {
    SetPosition(shownAnchoredPosition);
    UIViewTransition::InitialHideState();
}

void UIPanelSimpleMoving::EndHideState() {
    SetPosition(hidenAnchoredPosition);
    UIViewTransition::EndHideState();
}

} // namespace Orvanta::FrameworkUI

/*
 * Scales a panel's content and fades its canvas group in one sequence, both tweens starting
 * together and lasting `duration`. Initialize collects the panel and the canvas group; Content()
 * then acts as the single test of whether both are there. Show and Hide pass their target alpha,
 * scale and ease to Animate, or use the base versions when that test fails, while the state
 * methods apply a scale at once before the base step.
 */
#include "Orvanta/FrameworkUI/UIPanelSimpleScaling.h"
#include "Orvanta/FrameworkUI/UIPanelView.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiTween.h"

namespace Orvanta::FrameworkUI {

void UIPanelSimpleScaling::Describe(engine::Fields& f) {
    UIViewTransition::Describe(f);
    f("shownScale", shownScale);
    f("showEase", showEase);
    f("hiddenScale", hiddenScale);
    f("hideEase", hideEase);
}

void UIPanelSimpleScaling::Initialize(UIBaseView& owner, Callback endShowing, Callback endHiding) {
    panelView = dynamic_cast<UIPanelView*>(&owner);
    // Taken from this component's own object, so the fade covers the whole panel. This happens
    // even when the cast above gave null.
    cgContent = &CanvasGroupOf(sceneObject());
    if (!panelView)
        engine::Log::Error("UIPanelSimpleScaling on '" + sceneObject().name() +
                           "' needs a UIPanelView there; it will not animate");
    UIViewTransition::Initialize(owner, std::move(endShowing), std::move(endHiding));
}

engine::LayoutRect* UIPanelSimpleScaling::Content() const {
    UIPanelView* panel = panelView.Get();
    // Null unless both references are set, although only the panel is needed for the result:
    // callers rely on a non-null answer before they use cgContent.
    return panel && cgContent ? panel->Content() : nullptr;
}

// Call only after Content() has returned non-null, since both the group and the content are
// dereferenced here.
void UIPanelSimpleScaling::Animate(engine::Sequence& s, float alpha, engine::Vector3 scale,
                                   engine::Ease ease) {
    // The fade stays linear whatever ease the scale uses. OutBack, the default for the scale, runs
    // past its target before settling, so a show briefly exceeds scale 1.
    s.Insert(0, engine::UiTween::Fade(*cgContent, alpha, duration).SetEase(engine::Ease::Linear));
    s.Insert(0, engine::Tween::Scale(*Content(), scale, duration).SetEase(ease));
}

void UIPanelSimpleScaling::Show() {
    if (!Content()) return UIViewTransition::Show();
    AnimateShow([this](engine::Sequence& s) { Animate(s, 1, shownScale, showEase); });
}

// With the default fields a full hide shrinks the content from 1 to 0.3 while alpha goes to 0.
void UIPanelSimpleScaling::Hide() {
    if (!Content()) return UIViewTransition::Hide();
    AnimateHide([this](engine::Sequence& s) { Animate(s, 0, hiddenScale, hideEase); });
}

void UIPanelSimpleScaling::SetScale(engine::Vector3 scale) {
    if (engine::LayoutRect* content = Content()) content->SetLocalScale(scale);
}

void UIPanelSimpleScaling::InitialShowState() {
    SetScale(hiddenScale);
    UIViewTransition::InitialShowState();
}

void UIPanelSimpleScaling::EndShowState() {
    SetScale(shownScale);
    UIViewTransition::EndShowState();
}

void UIPanelSimpleScaling::InitialHideState() {
    SetScale(shownScale);
    UIViewTransition::InitialHideState();
}

void UIPanelSimpleScaling::EndHideState() {
    SetScale(hiddenScale);
    UIViewTransition::EndHideState();
}

} // namespace Orvanta::FrameworkUI

/*
 * Supplies what view transitions share: the stored callbacks, the immediate Show and Hide used
 * when nothing is animated, and the sequences that animated subclasses fill. NewSequence ties a
 * sequence's completion to one of the two callbacks, and the Kill methods stop a sequence that is
 * still active. Initialize must come before Show or Hide, because a callback that is not set is
 * skipped silently.
 */
#include "Orvanta/FrameworkUI/UIViewTransition.h"
#include "Orvanta/FrameworkUI/UIBaseView.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/CanvasGroup.h"

namespace Orvanta::FrameworkUI {

UIViewTransition::UIViewTransition() {
    SetTicks(false, false);
}

void UIViewTransition::Describe(engine::Fields& f) {
    f("duration", duration);
}

void UIViewTransition::Initialize(UIBaseView& owner, Callback endShowing, Callback endHiding) {
    view = &owner;
    endShowingCallback = std::move(endShowing);
    endHidingCallback = std::move(endHiding);
}

void UIViewTransition::InitialShowState() {}
void UIViewTransition::EndShowState() {}
void UIViewTransition::InitialHideState() {}
void UIViewTransition::EndHideState() {}

void UIViewTransition::Show() {
    if (endShowingCallback) endShowingCallback();
}

void UIViewTransition::Hide() {
    if (endHidingCallback) endHidingCallback();
}

void UIViewTransition::KillShowingAnim() {
    if (IsActiveShowingAnim()) animShowingInstance.Kill();
}

void UIViewTransition::KillHidingAnim() {
    if (IsActiveHidingAnim()) animHidingInstance.Kill();
}

engine::CanvasGroup& UIViewTransition::CanvasGroupOf(engine::SceneObject& object) {
    if (auto* group = object.GetComponent<engine::CanvasGroup>()) return *group;
    return object.AddComponent<engine::CanvasGroup>();
}

// The member pointer selects the callback, which is looked up at completion rather than copied
// here, so a later Initialize also changes what a running sequence calls.
engine::Sequence UIViewTransition::NewSequence(Callback UIViewTransition::*endCallback) {
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.SetTarget(this).OnComplete([this, endCallback] {
        if (const Callback& callback = this->*endCallback) callback();
    });
    return sequence;
}

} // namespace Orvanta::FrameworkUI

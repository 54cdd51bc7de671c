/*
 * Moves two blocks between shown and hidden positions while an optional background fades. Show and
 * Hide hand InsertTweens to the base's AnimateShow and AnimateHide, which decide whether a new
 * sequence starts and then let it be filled. SetState writes the same target values directly,
 * without animation, for the state hooks. Both routes dereference the blocks, so HasBlocks is
 * checked before either is taken.
 */
#include "Orvanta/FrameworkUI/UIVerticalSplitTransition.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiTween.h"

namespace Orvanta::FrameworkUI {

void UIVerticalSplitTransition::Describe(engine::Fields& f) {
    UIViewTransition::Describe(f);
    f("movementDuration", movementDuration);
    f("fadeDuration", fadeDuration);
    f("movementInEase", movementInEase);
    f("movementOutEase", movementOutEase);
    f("shownBackgroundAlpha", shownBackgroundAlpha);
    f("hidenBackgroundAlpha", hidenBackgroundAlpha);
    f("topContentShownPosition", topContentShownPosition);
    f("topContentHidenPosition", topContentHidenPosition);
    f("bottomContentShownPosition", bottomContentShownPosition);
    f("bottomContentHidenPosition", bottomContentHidenPosition);
    f("background", background);
    f("topContent", topContent);
    f("bottomContent", bottomContent);
}

void UIVerticalSplitTransition::Initialize(UIBaseView& owner, Callback endShowing, Callback endHiding) {
    // Replaces whatever was authored for the base's duration. The tweens below read
    // movementDuration itself, so a later change to one of the two fields does not reach the
    // other.
    duration = movementDuration;
    if (!HasBlocks())
        engine::Log::Error("'" + sceneObject().name() +
                           "': a vertical split transition needs its topContent and bottomContent (and a "
                           "centre block where it has one); it will not animate");
    UIViewTransition::Initialize(owner, std::move(endShowing), std::move(endHiding));
}

void UIVerticalSplitTransition::Show() {
    // Without its blocks the view still gets its end callback from the base, so a caller waiting
    // for the show is not left hanging.
    if (!HasBlocks()) return UIViewTransition::Show();
    AnimateShow([this](engine::Sequence& s) { InsertTweens(s, true); });
}

void UIVerticalSplitTransition::Hide() {
    if (!HasBlocks()) return UIViewTransition::Hide();
    AnimateHide([this](engine::Sequence& s) { InsertTweens(s, false); });
}

// Both blocks start at time 0 with the same duration and ease, so they move in step. With the
// default values a show takes the top block from y 1200 to 0 and the bottom one from -1200 to 0 in
// 0.6 s, while the background goes from alpha 0 to 1 in the first 0.2 s.
void UIVerticalSplitTransition::InsertTweens(engine::Sequence& s, bool show) {
    const engine::Ease ease = show ? movementInEase : movementOutEase;
    s.Insert(0, engine::UiTween::AnchorPos(
                    *topContent, show ? topContentShownPosition : topContentHidenPosition, movementDuration)
                    .SetEase(ease));
    s.Insert(0, engine::UiTween::AnchorPos(*bottomContent,
                                           show ? bottomContentShownPosition : bottomContentHidenPosition,
                                           movementDuration)
                    .SetEase(ease));
    InsertCentreTweens(s, show);
    // The background is optional: when it is not set, only its fade is left out.
    if (engine::CanvasGroup* group = background.Get())
        s.Insert(
            BackgroundFadeDelay(show),
            engine::UiTween::Fade(*group, show ? shownBackgroundAlpha : hidenBackgroundAlpha, fadeDuration)
                .SetEase(engine::Ease::Linear));
}

void UIVerticalSplitTransition::SetState(bool shown) {
    // The state hooks can run without passing through the check in Show or Hide, so it is repeated
    // before the blocks are dereferenced.
    if (!HasBlocks()) return;
    topContent->SetAnchoredPosition(shown ? topContentShownPosition : topContentHidenPosition);
    SetCentreState(shown);
    bottomContent->SetAnchoredPosition(shown ? bottomContentShownPosition : bottomContentHidenPosition);
    if (engine::CanvasGroup* group = background.Get())
        group->SetAlpha(shown ? shownBackgroundAlpha : hidenBackgroundAlpha);
}

// The argument is the state to start from, not the one to reach: a show begins hidden, hence
// false.
void UIVerticalSplitTransition::InitialShowState() {
    SetState(false);
    UIViewTransition::InitialShowState();
}

void UIVerticalSplitTransition::EndShowState() {
    SetState(true);
    UIViewTransition::EndShowState();
}

// For the same reason a hide begins from the shown state, the one EndShowState leaves behind.
void UIVerticalSplitTransition::InitialHideState() {
    SetState(true);
    UIViewTransition::InitialHideState();
}

void UIVerticalSplitTransition::EndHideState() {
    SetState(false);
    UIViewTransition::EndHideState();
}

} // namespace Orvanta::FrameworkUI

/*
 * Finds the two canvas groups of a popup and builds the fades that the moving and scaling
 * transitions combine with their own tween. Bind is called once from a transition's Initialize and
 * fills the caller's references; the other methods keep no state and work on the groups passed to
 * them. The transition adds its movement or scale to the same sequence, so everything shares one
 * time line.
 */
#include "Orvanta/FrameworkUI/UIPopupFading.h"
#include "Orvanta/FrameworkUI/UIPopupView.h"
#include "Orvanta/FrameworkUI/UIViewTransition.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiTween.h"
#include <string>

namespace Orvanta::FrameworkUI {
UIPopupView* UIPopupFading::Bind(UIBaseView& view, const char* transitionName,
                                 engine::Ref<engine::CanvasGroup>& background,
                                 engine::Ref<engine::CanvasGroup>& content) {
    auto* popup = dynamic_cast<UIPopupView*>(&view);
    // The order matters: the children are asked for only once the cast has succeeded.
    if (!popup || !popup->Background() || !popup->Content()) {
        engine::Log::Error(std::string(transitionName) + " on '" + view.sceneObject().name() +
                           "' needs a UIPopupView there with children \"Background\" and \"Content\"; it "
                           "will not animate");
        // `background` and `content` keep what they held before, so callers must test for a null
        // result or for unset groups.
        return nullptr;
    }
    // Each child gets its own group on its own object, which lets the box and the background have
    // different alphas at the same moment.
    background = &UIViewTransition::CanvasGroupOf(popup->Background()->sceneObject());
    content = &UIViewTransition::CanvasGroupOf(popup->Content()->sceneObject());
    return popup;
}

void UIPopupFading::SetAlphas(engine::CanvasGroup& background, float backgroundAlpha,
                              engine::CanvasGroup& content, float contentAlpha) {
    content.SetAlpha(contentAlpha);
    background.SetAlpha(backgroundAlpha);
}

void UIPopupFading::InsertShowFades(engine::Sequence& sequence, engine::CanvasGroup& background,
                                    float backgroundAlpha, engine::CanvasGroup& content, float duration) {
    // The length is fixed and does not follow `duration`: with a duration of 0.1 s the content
    // still needs 0.2 s to appear.
    sequence.Insert(0, engine::UiTween::Fade(content, 1, contentFadeDuration).SetEase(engine::Ease::Linear));
    sequence.Insert(0, engine::UiTween::Fade(background, backgroundAlpha, duration));
}

void UIPopupFading::InsertHideFades(engine::Sequence& sequence, engine::CanvasGroup& background,
                                    float backgroundAlpha, engine::CanvasGroup& content, float duration) {
    // Ends at 0.3 + 0.2 = 0.5 s. With a duration of 0.4 s the background is done first and the
    // content fade finishes 0.1 s later.
    sequence.Insert(contentFadeOutStart,
                    engine::UiTween::Fade(content, 0, contentFadeDuration).SetEase(engine::Ease::Linear));
    sequence.Insert(0, engine::UiTween::Fade(background, backgroundAlpha, duration));
}

} // namespace Orvanta::FrameworkUI

#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class CanvasGroup;
}

namespace Orvanta::FrameworkUI {

class UIBaseView;
class UIPopupView;

// What the two popup transitions share: the canvas groups of the popup's Background and Content and
// their fades. The content box fades in over the first 0.2 s of a show and out from 0.3 s to 0.5 s
// of a hide; the background dims over the whole movement, with the tween library's default ease.
class UIPopupFading {
public:
    static constexpr float contentFadeDuration = 0.2f;
    static constexpr float contentFadeOutStart = 0.3f;

    // `view` as a popup with both children, whose canvas groups (added when absent) go to
    // `background` and `content`. Null, with an error naming `transitionName` and the object, when
    // `view` is no such popup.
    static UIPopupView* Bind(UIBaseView& view, const char* transitionName,
                             engine::Ref<engine::CanvasGroup>& background,
                             engine::Ref<engine::CanvasGroup>& content);
    static void SetAlphas(engine::CanvasGroup& background, float backgroundAlpha,
                          engine::CanvasGroup& content, float contentAlpha);
    // Content to 1 at 0 over 0.2 s, linear; background to `backgroundAlpha` at 0 over `duration`.
    static void InsertShowFades(engine::Sequence& sequence, engine::CanvasGroup& background,
                                float backgroundAlpha, engine::CanvasGroup& content, float duration);
    // Content to 0 at 0.3 s over 0.2 s, linear; background to `backgroundAlpha` at 0 over `duration`.
    static void InsertHideFades(engine::Sequence& sequence, engine::CanvasGroup& background,
                                float backgroundAlpha, engine::CanvasGroup& content, float duration);
};

} // namespace Orvanta::FrameworkUI

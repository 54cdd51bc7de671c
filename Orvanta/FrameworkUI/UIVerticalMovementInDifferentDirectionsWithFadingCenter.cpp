/*
 * Adds a centre element to the vertical split, with its own alpha and scale for the shown and
 * hidden ends. SetCentreState writes one end at once, and InsertCentreTweens adds tweens towards
 * it to a given sequence.
 */
#include "Orvanta/FrameworkUI/UIVerticalMovementInDifferentDirectionsWithFadingCenter.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTween.h"

namespace Orvanta::FrameworkUI {

void UIVerticalMovementInDifferentDirectionsWithFadingCenter::Describe(engine::Fields& f) {
    UIVerticalSplitTransition::Describe(f);
    f("scaleCenterInEase", scaleCenterInEase);
    f("scaleCenterOutEase", scaleCenterOutEase);
    f("shownCenterAlpha", shownCenterAlpha);
    f("hidenCenterAlpha", hidenCenterAlpha);
    f("shownCenterScale", shownCenterScale);
    f("hidenCenterScale", hidenCenterScale);
    f("centerContent", centerContent);
}

void UIVerticalMovementInDifferentDirectionsWithFadingCenter::SetCentreState(bool shown) {
    centerContent->SetAlpha(shown ? shownCenterAlpha : hidenCenterAlpha);
    centerContent->transform().SetLocalScale(shown ? shownCenterScale : hidenCenterScale);
}

void UIVerticalMovementInDifferentDirectionsWithFadingCenter::InsertCentreTweens(engine::Sequence& s,
                                                                                 bool show) {
    // The fade borrows the movement's eases but lasts fadeDuration; the scaleCenter eases apply to
    // the scale alone.
    s.Insert(0,
             engine::UiTween::Fade(*centerContent, show ? shownCenterAlpha : hidenCenterAlpha, fadeDuration)
                 .SetEase(show ? movementInEase : movementOutEase));
    // Lasts as long as the movement, so the centre can still be scaling after its fade has ended
    // if fadeDuration is the shorter one.
    s.Insert(0, engine::Tween::Scale(centerContent->transform(), show ? shownCenterScale : hidenCenterScale,
                                     movementDuration)
                    .SetEase(show ? scaleCenterInEase : scaleCenterOutEase));
}

} // namespace Orvanta::FrameworkUI

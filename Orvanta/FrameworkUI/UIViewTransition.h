#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include <functional>
#include <utility>

namespace engine {
class CanvasGroup;
class LayoutRect;
} // namespace engine

namespace Orvanta::FrameworkUI {

class UIBaseView;

// Turns a view's show and hide into animations. It sits on the view's own object; the view
// initialises it and calls Show and Hide, and hears of an animation's end only through the two
// callbacks, called when the animation runs to completion.
//
// The base animates nothing: Show and Hide call back at once, as if there were no transition.
// Animating subclasses build their Show and Hide with AnimateShow and AnimateHide, which give the
// protocol every transition keeps: a show stops a running hide where it is (its callback never
// comes), is ignored while a show still runs, else jumps to the hidden state (InitialShowState) and
// plays a new sequence; a hide stops a running show, is ignored while a hide runs, else plays from the
// current values. A completed sequence is inactive, so showing a shown view plays the show again.
// Sequences advance on game time and are linked to this component: destroying it ends them quietly.
// It does not tick.
class UIViewTransition : public engine::Component {
public:
    using Callback = std::function<void()>;

    void Describe(engine::Fields& f) override;

    // Stores the view and the callbacks for the end of a show and of a hide.
    virtual void Initialize(UIBaseView& view, Callback endShowingCallback, Callback endHidingCallback);

protected:
    UIViewTransition();

    // Put the animated parts into the state a show starts from, a show ends in, a hide starts from and
    // a hide ends in. The base versions do nothing; Show calls InitialShowState, the framework calls
    // none of the others.
    virtual void InitialShowState();
    virtual void EndShowState();
    virtual void InitialHideState();
    virtual void EndHideState();

public:
    // The base calls endShowingCallback at once.
    virtual void Show();
    // The base calls endHidingCallback at once.
    virtual void Hide();

    // The canvas group on `object`, added there when it has none (what transitions fade).
    static engine::CanvasGroup& CanvasGroupOf(engine::SceneObject& object);

protected:
    // True while the show (hide) sequence exists and is neither completed nor killed.
    bool IsActiveShowingAnim() const { return animShowingInstance.IsActive(); }
    bool IsActiveHidingAnim() const { return animHidingInstance.IsActive(); }
    // Stops the show (hide) sequence where it is, without its completion callback.
    void KillShowingAnim();
    void KillHidingAnim();

    // The show protocol (see the class comment); `insertTweens(sequence)` places the show's tweens.
    template <class InsertTweens> void AnimateShow(InsertTweens&& insertTweens);
    // The hide protocol; `insertTweens(sequence)` places the hide's tweens.
    template <class InsertTweens> void AnimateHide(InsertTweens&& insertTweens);

    engine::Ref<UIBaseView> view;
    engine::Sequence animShowingInstance;
    engine::Sequence animHidingInstance;
    Callback endShowingCallback;
    Callback endHidingCallback;
    // Seconds of the main movement.
    float duration = 0.6f;

private:
    engine::Sequence NewSequence(Callback UIViewTransition::*endCallback);
};

template <class InsertTweens> void UIViewTransition::AnimateShow(InsertTweens&& insertTweens) {
    KillHidingAnim();
    if (IsActiveShowingAnim()) return;
    InitialShowState();
    animShowingInstance = NewSequence(&UIViewTransition::endShowingCallback);
    std::forward<InsertTweens>(insertTweens)(animShowingInstance);
}

template <class InsertTweens> void UIViewTransition::AnimateHide(InsertTweens&& insertTweens) {
    KillShowingAnim();
    if (IsActiveHidingAnim()) return;
    animHidingInstance = NewSequence(&UIViewTransition::endHidingCallback);
    std::forward<InsertTweens>(insertTweens)(animHidingInstance);
}

} // namespace Orvanta::FrameworkUI

#pragma once
#include "engine/tween/Tween.h"
#include "engine/tween/TweenControls.h"
#include <utility>

namespace engine {

// A timeline of tweens played as one. Members are placed at a time on the timeline and owned by the
// sequence from then on: they play, rewind and die with it. A member starts (captures its start value)
// when the timeline first reaches it, so a member placed after another on the same value starts from
// where the first one ended. The sequence completes when its last-ending member ends.
//
// Members can be added only until the sequence first updates. A sequence plays as soon as it is made
// (Pause it to build one for later Restarts); its default ease is Linear.
class Sequence : public TweenControls<Sequence> {
public:
    // An empty handle: inactive, every operation does nothing.
    Sequence() = default;
    static Sequence Create();

    // Places `tween` at the current end of the timeline.
    Sequence& Append(Tween tween);
    // Places `tween` at `atTime` seconds; the timeline grows to its end if needed.
    Sequence& Insert(float atTime, Tween tween);
    // Lengthens the timeline by `seconds` of nothing.
    Sequence& AppendInterval(float seconds);
    // Calls `callback` when the timeline reaches its current end (each time it plays through).
    template <class F> Sequence& AppendCallback(F&& callback) {
        return InsertCallback(static_cast<float>(TimelineLength()), std::forward<F>(callback));
    }
    // Calls `callback` when the timeline reaches `atTime`.
    template <class F> Sequence& InsertCallback(float atTime, F&& callback) {
        Tween call = Tween::NewCallback();
        call.OnComplete(std::forward<F>(callback));
        return Insert(atTime, call);
    }

    // Seconds from the start of the timeline to the end of its last member (no delay, one loop).
    double TimelineLength() const;

    // The same sequence as a tween handle, e.g. to nest it in another sequence.
    operator Tween() const { return Tween(handle); }

private:
    friend class TweenControls<Sequence>;
    friend class TweenManager;
    explicit Sequence(TweenId id) : TweenControls(id) {}
};

} // namespace engine

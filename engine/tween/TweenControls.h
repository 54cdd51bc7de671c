#pragma once
#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"
#include <cstdint>
#include <string_view>
#include <utility>

namespace engine {

class Object;

// How a tween with several loops plays each loop after the first.
enum class LoopType : int {
    Restart = 0,     // jump back to the start value and play again
    Yoyo = 1,        // play forwards, then backwards (the ease runs backwards in time too)
    Incremental = 2, // each loop continues from where the previous one ended
};

// Completion callbacks. Small callables only (captures up to 48 bytes); never allocates.
using TweenCallback = InlineFunction<void(), 48>;

// Which pooled record a handle names. A handle whose record was killed (and possibly reused) has a
// stale generation and reads as inactive.
struct TweenId {
    static constexpr std::uint32_t none = 0xffffffffu;
    std::uint32_t index = none;
    std::uint32_t generation = 0;
};

// The settings and playback controls shared by tweens and sequences. A handle is two integers: copy
// it freely. Every operation on an inactive handle (empty, killed, or completed and auto-killed) does
// nothing. Settings return the handle, so they chain: Tween::Scale(t, to, 1).SetEase(Ease::OutBack).
//
// Timing: a tween starts (and captures its start value) in the first tween update once its delay has
// passed. Updates come once per frame, in step 7, with the frame's game delta time, or its unscaled
// delta time for tweens set to ignore the time scale. A tween made during a frame before step 7 gets
// its first update in that frame; one made inside a tween callback, in the next.
//
// A tween placed in a sequence belongs to the sequence: its playback controls (Pause, Play, Restart,
// Complete, Kill, SetAutoKill, SetUpdate) and timing settings (SetDelay, SetLoops) are refused with a
// warning once it is in there; set its delay and loops before adding it.
template <class Self> class TweenControls {
public:
    // The curve (default: OutQuad for tweens, Linear for sequences; Ease::Unset restores the default).
    // On a sequence the ease warps the whole timeline.
    Self& SetEase(Ease ease);
    // Seconds to wait, once, before the first loop starts. Restart waits again.
    Self& SetDelay(float seconds);
    // Plays `count` loops (−1: endless; 0 counts as 1). Endless loops inside a sequence count as one.
    // Sequences loop as Restart or Yoyo; Incremental counts as Restart for them.
    Self& SetLoops(int count, LoopType type = LoopType::Restart);
    // true: advance with the unscaled frame time, so time scale 0 does not stop the tween.
    Self& SetUpdate(bool ignoreTimeScale);
    // Called each time the tween completes (not when it is killed, unless Kill(true)); replaces any
    // earlier callback.
    template <class F> Self& OnComplete(F&& callback);
    // false: keep the tween after it completes, so it can be restarted; kill it yourself.
    Self& SetAutoKill(bool autoKill);
    // Links the tween to `target`: once that object is destroyed the tween ends quietly (no callbacks),
    // and Tween::Kill(target) kills it. Value tweens are linked to the object they animate already.
    Self& SetTarget(const Object* target);
    // A label for TweenManager::DebugDump (up to 31 characters; longer ones are cut).
    Self& SetName(std::string_view name);

    // Stops advancing; the value stays where it is.
    Self& Pause();
    // Resumes advancing (a new tween plays at once; a completed one needs Restart).
    Self& Play();
    // Back to the start, delay included, and plays: values already started jump back to their start
    // values (captured when the tween first started, not captured again).
    Self& Restart();
    // Jumps to the end: final values set, callbacks of a sequence's members and the completion callback
    // run; then killed unless auto-kill is off. No effect on endless loops.
    Self& Complete();
    // Ends the tween where it is. No callbacks unless `complete`, which first does Complete().
    void Kill(bool complete = false);

    // Neither killed nor completed-and-auto-killed.
    bool IsActive() const;
    // Active, not paused and not completed.
    bool IsPlaying() const;
    // Reached its end (only observable with auto-kill off).
    bool IsComplete() const;
    // Seconds played since the start, delay included.
    double Elapsed() const;
    // Seconds from start to end: the delay plus every loop (infinity for endless loops).
    double FullDuration() const;

    TweenId id() const { return handle; }
    explicit operator bool() const { return IsActive(); }
    bool operator==(const TweenControls& other) const {
        return handle.index == other.handle.index && handle.generation == other.handle.generation;
    }

protected:
    TweenControls() = default;
    explicit TweenControls(TweenId id) : handle(id) {}
    Self& self() { return static_cast<Self&>(*this); }
    // The callback slot of a live record, or null.
    TweenCallback* CompletionSlot() const;

    TweenId handle;
};

template <class Self> template <class F> Self& TweenControls<Self>::OnComplete(F&& callback) {
    if (TweenCallback* slot = CompletionSlot()) slot->Emplace(std::forward<F>(callback));
    return self();
}

} // namespace engine

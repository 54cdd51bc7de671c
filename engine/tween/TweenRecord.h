#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenControls.h"
#include <cstdint>
#include <limits>

namespace engine::detail {

enum class TweenKind : std::uint8_t { Value, Sequence, Callback };

// Where a record is on its loops: which loop, how far into it (seconds), and whether it has ended.
struct LoopPoint {
    int loop;
    double position;
    bool ended;
};

// The pooled state of one tween, sequence or delayed call. What a running value tween reads on
// every update sits in the first two cache lines: the clock and flags in the first, the values and
// the setter (its call pointer and the start of its captures) in the second; the target, read only
// for tweens that have one, starts the third.
struct alignas(64) TweenRecord {
    // The position on the record's own timeline: delay first, then the loops.
    double elapsed = 0;
    double duration = 0;        // one loop; for a sequence, its timeline length
    double inverseDuration = 0; // 1 / duration (0 for none), set when the record starts
    float delay = 0;
    int loops = 1; // −1: endless
    Ease ease = Ease::Unset;
    LoopType loopType = LoopType::Restart;
    TweenKind kind = TweenKind::Value;
    std::uint8_t components = 0;
    bool live = false;
    bool playing = true;
    bool started = false;  // start value captured
    bool complete = false; // reached the end (of the current pass, for a sequence member)
    bool autoKill = true;
    bool ignoreTimeScale = false;
    bool nested = false;
    bool hasTarget = false;
    bool shortestAngles = false;
    std::uint32_t generation = 1;
    alignas(64) float from[4] = {};
    float change[4] = {};
    TweenSetter setter;
    Ref<Object> target; // read only when hasTarget

    // Read at start, completion and by sequences.
    float to[4] = {};
    TweenGetter getter;
    TweenCallback onComplete;
    // Bumped whenever the record's timeline is reset or ended, so a walk interrupted by a callback
    // that restarted or killed it can tell.
    std::uint32_t epoch = 0;
    // Sequences: members in insertion order, linked through their records, and the loop and timeline
    // position last applied.
    std::uint32_t firstMember = TweenId::none;
    std::uint32_t lastMember = TweenId::none;
    int passLoop = 0;
    double cursor = 0;
    // Members: where the member sits on its sequence's timeline, and its neighbours there.
    double start = 0;
    std::uint32_t nextMember = TweenId::none;
    std::uint32_t previousMember = TweenId::none;
    // A label for the debug dump; longer names are cut (a fixed buffer never allocates).
    char name[32] = {};

    // The whole length: delay plus every loop; infinity when endless.
    double FullDuration() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : delay + duration * loops;
    }
    // True when the record has a target that has been destroyed.
    bool TargetGone() const {
        if (!hasTarget) return false;
        const Object* object = target.Get();
        return object == nullptr || object->IsDestroyed();
    }
};

} // namespace engine::detail

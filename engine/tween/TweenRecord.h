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

// The state bits of a record, together so the update walk tests them at once.
enum TweenFlag : std::uint16_t {
    kTweenLive = 1 << 0,
    kTweenPlaying = 1 << 1,
    kTweenStarted = 1 << 2,   // start value captured
    kTweenComplete = 1 << 3,  // reached the end (of the current pass, for a sequence member)
    kTweenNested = 1 << 4,    // a member of a sequence
    kTweenHasTarget = 1 << 5, // `target` is set
    kTweenIgnoreTimeScale = 1 << 6,
    kTweenAutoKill = 1 << 7,
    kTweenHasCallback = 1 << 8, // a completion callback was set (the cold half holds it)
    kTweenShortestAngles = 1 << 9,
    kTweenValue = 1 << 10, // kind Value
    kTweenTimed = 1 << 11, // started with a duration above zero
};

// The half of a pooled record that the update walk reads and the completion of a plain tween
// touches, in three cache lines: the clock and state, the values and target, the setter. The hot
// halves of the pool sit side by side, so a frame streams only these.
struct alignas(64) TweenHotRecord {
    // The position on the record's own timeline: delay first, then the loops.
    double elapsed = 0;
    double duration = 0;        // one loop; for a sequence, its timeline length
    double inverseDuration = 0; // 1 / duration (0 for none), set when the record starts
    // The loop the running tween is in, kept from frame to frame: its number, where it starts (its
    // number times the duration) and the time past the delay at which it, or the whole tween, ends.
    // Times before `phaseEnd` are in the same loop as long as the clock only moves forwards;
    // whatever moves it otherwise, or changes the loops, sets `phaseEnd` to −infinity.
    double phaseStart = 0;
    double phaseEnd = -std::numeric_limits<double>::infinity();
    int phaseLoop = 0;
    float delay = 0;
    int loops = 1; // −1: endless
    std::uint32_t generation = 1;
    std::uint16_t flags = kTweenPlaying | kTweenAutoKill;
    TweenKind kind = TweenKind::Value;
    // Ease and LoopType numbers; those outside their enumeration are stored as what they play as
    // (OutQuad, Restart).
    std::uint8_t ease = static_cast<std::uint8_t>(Ease::Unset);
    std::uint8_t loopType = static_cast<std::uint8_t>(LoopType::Restart);
    std::uint8_t components = 0;

    // All four lanes; the unused ones stay zero.
    alignas(64) float from[4] = {};
    float change[4] = {};
    float to[4] = {};
    Ref<Object> target;

    TweenSetter setter;
    std::uint32_t index = 0; // the record's place in the pool

    bool Has(std::uint16_t flag) const { return (flags & flag) != 0; }
    // Live and not a sequence member: one of the update order's own.
    bool LiveTopLevel() const { return (flags & (kTweenLive | kTweenNested)) == kTweenLive; }
    void Set(std::uint16_t flag, bool on) {
        flags = static_cast<std::uint16_t>(on ? flags | flag : flags & ~flag);
    }
    Ease GetEase() const { return static_cast<Ease>(ease); }
    LoopType GetLoopType() const { return static_cast<LoopType>(loopType); }
    void SetEase(Ease e) {
        const int number = static_cast<int>(e);
        ease = static_cast<std::uint8_t>(
            number >= 0 && number <= static_cast<int>(Ease::InOutBounce) ? e : kDefaultEase);
    }
    void SetLoopType(LoopType type) {
        loopType = static_cast<std::uint8_t>(
            type == LoopType::Yoyo || type == LoopType::Incremental ? type : LoopType::Restart);
    }
    void ForgetPhase() { phaseEnd = -std::numeric_limits<double>::infinity(); }
    // The whole length: delay plus every loop; infinity when endless.
    double FullDuration() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : delay + duration * loops;
    }
    // True when the record has a target that has been destroyed.
    bool TargetGone() const {
        if (!Has(kTweenHasTarget)) return false;
        const Object* object = target.Get();
        return object == nullptr || object->IsDestroyed();
    }
};
static_assert(sizeof(TweenHotRecord) == 192, "the hot half must stay three cache lines");

// The rest of a pooled record: the getter (until the start), the completion callback, sequences and
// the name. A freed record's cold half is made afresh when the record is used again.
struct TweenColdRecord {
    TweenGetter getter;
    TweenCallback onComplete;
    // Sequences: bumped whenever the timeline is reset or ended, so a walk interrupted by a callback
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
};

} // namespace engine::detail

#include "engine/tween/TweenManager.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

namespace engine {
namespace {

using detail::LoopPoint;
using detail::TweenKind;
using Hot = detail::TweenHotRecord;
using Cold = detail::TweenColdRecord;
using namespace detail; // the flag bits

// The per-frame steps of value tweens are inlined into the update walk: every running tween takes them.
#define ENGINE_TWEEN_HOT [[gnu::always_inline]] inline

// The highest loop number LoopPositionAfterDelay gives: a single loop stays loop 0 up to its end.
double LastLoop(const Hot& r) {
    return r.loops == 1 ? 0.0 : 1e9;
}

// `t`: seconds past the delay, not negative. Only for started records (the inverse duration is set).
LoopPoint LoopPositionAfterDelay(const Hot& r, double t) {
    const double d = r.duration;
    if (r.loops >= 0 && t >= d * r.loops) return {r.loops - 1, d, true};
    // t is not negative, so truncation is floor. Without a duration (endless then) the inverse is 0,
    // so it is loop 0 at position 0.
    const int loop = static_cast<int>(std::min(t * r.inverseDuration, LastLoop(r)));
    return {loop, std::clamp(t - loop * d, 0.0, d), false};
}

// The least time past the delay that LoopPositionAfterDelay puts in loop `next` or later (infinity
// when none does). The product t × inverse only grows with t, so the guess next × duration is moved a
// few representable steps to the exact point.
double LoopThreshold(const Hot& r, int next) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    if (next > LastLoop(r)) return infinity;
    // The neighbours of a double that is not negative: one step of its bits (the guess is positive,
    // and a step below the least one is not taken, as that one already falls short).
    const auto below = [](double x) { return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) - 1); };
    const auto above = [](double x) { return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) + 1); };
    const double target = next;
    const double inverse = r.inverseDuration;
    double t = target * r.duration;
    for (int i = 0; i < 64 && t > 0 && t * inverse >= target; ++i)
        t = below(t);
    for (int i = 0; i < 64 && t * inverse < target; ++i)
        t = above(t);
    // Not found within the steps (it always is): no phase to keep, every frame computes afresh.
    if (t * inverse < target || (t > 0 && below(t) * inverse >= target)) return -infinity;
    return t;
}

// The loop point at `t` (past the delay) for a running timed tween, through its kept phase.
ENGINE_TWEEN_HOT LoopPoint RunningLoopPosition(Hot& r, double t) {
    if (t < r.phaseEnd) [[likely]]
        return {r.phaseLoop, std::clamp(t - r.phaseStart, 0.0, r.duration), false};
    const LoopPoint at = LoopPositionAfterDelay(r, t);
    if (!at.ended) {
        r.phaseLoop = at.loop;
        r.phaseStart = at.loop * r.duration;
        const double loopsEnd = r.loops < 0 ? std::numeric_limits<double>::infinity() : r.duration * r.loops;
        r.phaseEnd = std::min(loopsEnd, LoopThreshold(r, at.loop + 1));
    }
    return at;
}

ENGINE_TWEEN_HOT LoopPoint LoopPosition(const Hot& r, double t) {
    return LoopPositionAfterDelay(r, std::max(t, 0.0));
}

// The sequence timeline position for a point on its loops, with the sequence's ease.
double SequencePosition(const Hot& r, const LoopPoint& at) {
    const double d = r.duration;
    if (d <= 0) return 0;
    const bool backwards = r.GetLoopType() == LoopType::Yoyo && (at.loop & 1) != 0;
    const double position = backwards ? d - at.position : at.position;
    // Linear keeps the member times exact.
    if (r.GetEase() == Ease::Linear) return position;
    return std::clamp(EvaluateEase(r.GetEase(), static_cast<float>(position * r.inverseDuration)) * d, 0.0,
                      d);
}

void StartValue(Hot& r, Cold& c) {
    c.getter(r.from);
    // The start value is captured once (Restart does not capture it again).
    c.getter.Reset();
    for (int i = 0; i < r.components; ++i) {
        if (r.Has(kTweenShortestAngles)) {
            r.change[i] = Mathf::DeltaAngle(r.from[i], r.to[i]);
            r.to[i] = r.from[i] + r.change[i];
        } else {
            r.change[i] = r.to[i] - r.from[i];
        }
    }
}

// The four lanes of a value, computed at once (unused lanes are zero).
using Lanes = float __attribute__((vector_size(16)));

// Sets the value for linear progress `t` into loop `loop`.
ENGINE_TWEEN_HOT void ApplyProgress(Hot& r, float t, int loop) {
    const LoopType loopType = r.GetLoopType();
    if (loopType == LoopType::Yoyo && (loop & 1) != 0) t = 1.0f - t;
    const float eased = detail::EvaluateEaseFromUnit(r.GetEase(), t);
    Lanes value;
    if (eased == 1.0f && loopType != LoopType::Incremental) {
        // Land exactly on the target, whatever the rounding of from + change.
        std::memcpy(&value, r.to, sizeof value);
    } else {
        const float progress = loopType == LoopType::Incremental ? static_cast<float>(loop) + eased : eased;
        Lanes from, change;
        std::memcpy(&from, r.from, sizeof from);
        std::memcpy(&change, r.change, sizeof change);
        value = from + change * Lanes{progress, progress, progress, progress};
    }
    float out[4];
    std::memcpy(out, &value, sizeof out);
    r.setter.CallNonEmpty(out);
}

ENGINE_TWEEN_HOT void ApplyValue(Hot& r, const LoopPoint& at) {
    // The progress is in 0..1: the position is clamped to the duration.
    ApplyProgress(r, r.duration > 0 ? static_cast<float>(at.position * r.inverseDuration) : 1.0f, at.loop);
}

// A started value tween past its delay: sets the value for local time `t`; true at its end.
ENGINE_TWEEN_HOT bool StepValue(Hot& r, double t) {
    r.elapsed = t;
    const LoopPoint at = LoopPosition(r, t - r.delay);
    ApplyValue(r, at);
    return at.ended;
}

// StepValue for a timed tween (duration above zero) whose clock only moved forwards since its loop
// phase was kept, with t past the delay.
ENGINE_TWEEN_HOT bool StepRunning(Hot& r, double t) {
    r.elapsed = t;
    const LoopPoint at = RunningLoopPosition(r, t - r.delay);
    ApplyProgress(r, static_cast<float>(at.position * r.inverseDuration), at.loop);
    return at.ended;
}

// Marks tween code on the stack: while it runs, killed records are not freed.
struct BusyScope {
    int& depth;
    explicit BusyScope(int& d) : depth(d) { ++depth; }
    ~BusyScope() { --depth; }
};

const char* KindName(TweenKind kind) {
    switch (kind) {
    case TweenKind::Value:
        return "tween";
    case TweenKind::Sequence:
        return "sequence";
    case TweenKind::Callback:
        return "call";
    }
    return "?";
}

} // namespace

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    return manager;
}

TweenManager::TweenManager() {
    Grow();
    Engine::Get().AddSystem(this);
}

TweenManager::~TweenManager() {
    Engine::Get().RemoveSystem(this);
}

void TweenManager::Grow() {
    chunks.push_back(std::make_unique<Chunk>());
    const std::uint32_t first = recordCount;
    for (std::uint32_t i = 0; i < chunkSize; ++i)
        chunks.back()->hot[i].index = first + i;
    recordCount += chunkSize;
    freeList.reserve(recordCount);
    killed.reserve(recordCount);
    updateOrder.reserve(recordCount);
    // Lowest index on top, so records are used in order.
    for (std::uint32_t i = recordCount; i-- > first;)
        freeList.push_back(i);
}

void TweenManager::Reserve(std::size_t records) {
    while (recordCount < records)
        Grow();
}

TweenManager::Hot* TweenManager::Find(TweenId id) {
    if (id.index >= recordCount) return nullptr;
    Hot& r = HotAt(id.index);
    return r.Has(kTweenLive) && r.generation == id.generation ? &r : nullptr;
}

const TweenManager::Hot* TweenManager::Find(TweenId id) const {
    return const_cast<TweenManager*>(this)->Find(id);
}

TweenManager::Hot* TweenManager::FindControllable(TweenId id, const char* operation) {
    Hot* r = Find(id);
    if (r && r->Has(kTweenNested)) {
        Log::Warning(std::string("Tween ") + operation +
                     ": ignored on a member of a sequence; control the sequence instead");
        return nullptr;
    }
    return r;
}

TweenId TweenManager::Create(TweenKind kind) {
    if (freeList.empty() && !killed.empty() && busy == 0) Compact();
    if (freeList.empty()) Grow();
    const std::uint32_t index = freeList.back();
    freeList.pop_back();
    // A freed record is left as it was, its callables destroyed: it is made afresh here, where it is
    // written anyway, keeping its generation.
    Hot& r = HotAt(index);
    const std::uint32_t generation = r.generation;
    new (&r) Hot();
    r.generation = generation;
    r.index = index;
    new (&ColdAt(index)) Cold();
    r.Set(kTweenLive, true);
    r.Set(kTweenValue, kind == TweenKind::Value);
    r.kind = kind;
    if (kind == TweenKind::Sequence) r.SetEase(Ease::Linear);
    updateOrder.push_back(&r);
    return {index, r.generation};
}

void TweenManager::Compact() {
    std::size_t kept = 0;
    for (Hot* r : updateOrder)
        if (r->LiveTopLevel()) updateOrder[kept++] = r;
    updateOrder.resize(kept);
    for (std::uint32_t index : killed)
        Free(index);
    killed.clear();
    orderDirty = false;
}

void TweenManager::Free(std::uint32_t index) {
    Hot& r = HotAt(index);
    // Only the callables are destroyed (Create makes the record afresh): a plain value tween that
    // started and has no callback leaves its cold half untouched.
    if (r.kind == TweenKind::Sequence) {
        for (std::uint32_t m = ColdAt(index).firstMember; m != TweenId::none;) {
            const std::uint32_t next = ColdAt(m).nextMember;
            Free(m);
            m = next;
        }
    }
    if (!r.Has(kTweenStarted)) ColdAt(index).getter.Reset();
    if (r.Has(kTweenHasCallback)) ColdAt(index).onComplete.Reset();
    r.setter.Reset();
    freeList.push_back(index);
}

std::size_t TweenManager::LiveCount() const {
    std::size_t count = 0;
    for (const Hot* r : updateOrder)
        count += r->LiveTopLevel();
    return count;
}

void TweenManager::OnReset() {
    for (const Hot* r : updateOrder)
        if (r->Has(kTweenLive)) MarkDead(r->index);
    Compact();
}

void TweenManager::UpdateTweens() {
    if ((orderDirty || !killed.empty()) && busy == 0) Compact();
    {
        BusyScope scope(busy);
        const double scaled = Time::deltaTime();
        const double unscaled = Time::unscaledDeltaTime();
        constexpr std::uint16_t active = kTweenLive | kTweenNested | kTweenPlaying | kTweenComplete;
        constexpr std::uint16_t running =
            active | kTweenStarted | kTweenHasTarget | kTweenValue | kTweenTimed;
        // Tweens made during the walk are appended and wait for the next frame.
        const std::size_t count = updateOrder.size();
        for (std::size_t i = 0; i < count; ++i) {
            Hot& r = *updateOrder[i];
            const std::uint16_t flags = r.flags;
            const double t = r.elapsed + ((flags & kTweenIgnoreTimeScale) ? unscaled : scaled);
            // Running value tweens without a target, by far the most common, take the short way.
            if ((flags & running) ==
                    (kTweenLive | kTweenPlaying | kTweenStarted | kTweenValue | kTweenTimed) &&
                t >= r.delay) {
                if (!StepRunning(r, t)) continue;
                Finish(r.index);
            } else {
                // Others advance when live, top-level, playing and not complete.
                if ((flags & active) != (kTweenLive | kTweenPlaying)) continue;
                Advance(r.index, t);
            }
            DiscardIfDone(r.index);
        }
    }
    if ((orderDirty || !killed.empty()) && busy == 0) Compact();
}

void TweenManager::DiscardIfDone(std::uint32_t index) {
    // The completion callback may have restarted or killed it; records are not reused meanwhile.
    const Hot& r = HotAt(index);
    constexpr std::uint16_t done = kTweenComplete | kTweenLive | kTweenAutoKill;
    if ((r.flags & done) == done) MarkDead(index);
}

void TweenManager::Advance(std::uint32_t index, double localTime) {
    Hot& r = HotAt(index);
    Cold& c = ColdAt(index);
    if (!r.Has(kTweenLive) || r.Has(kTweenComplete)) return;
    if (r.TargetGone()) {
        // Ends quietly: a member just stops, a top-level tween is discarded.
        if (r.Has(kTweenNested))
            r.Set(kTweenComplete, true);
        else
            MarkDead(index);
        return;
    }
    r.elapsed = localTime;
    if (localTime < r.delay) return;
    if (!r.Has(kTweenStarted)) {
        // The duration is fixed from here on (sequences take no more members).
        r.Set(kTweenStarted, true);
        r.Set(kTweenTimed, r.duration > 0);
        r.inverseDuration = r.duration > 0 ? 1.0 / r.duration : 0.0;
        if (r.kind == TweenKind::Value) StartValue(r, c);
    }
    if (r.kind == TweenKind::Value) {
        // Advance only moves forwards, so a timed tween keeps its loop phase here too.
        if (r.Has(kTweenTimed) ? StepRunning(r, localTime) : StepValue(r, localTime)) Finish(index);
        return;
    }
    const LoopPoint at = LoopPosition(r, localTime - r.delay);
    if (r.kind == TweenKind::Sequence) {
        const std::uint32_t epoch = c.epoch;
        PlaySequence(index, at);
        if (!r.Has(kTweenLive) || c.epoch != epoch) return;
    }
    if (at.ended) Finish(index);
}

void TweenManager::Finish(std::uint32_t index) {
    Hot& r = HotAt(index);
    r.elapsed = r.FullDuration();
    r.Set(kTweenComplete, true);
    RunCallback(index);
}

void TweenManager::Seek(std::uint32_t index, double localTime) {
    Hot& r = HotAt(index);
    r.elapsed = localTime;
    r.ForgetPhase();
    r.Set(kTweenComplete, r.Has(kTweenComplete) && localTime >= r.FullDuration());
    if (!r.Has(kTweenStarted) || r.TargetGone()) return;
    const LoopPoint at = LoopPosition(r, localTime - r.delay);
    if (r.kind == TweenKind::Value) {
        ApplyValue(r, at);
    } else if (r.kind == TweenKind::Sequence) {
        ColdAt(index).passLoop = at.loop;
        SeekMembers(index, SequencePosition(r, at));
    }
}

void TweenManager::Rewind(std::uint32_t index) {
    Hot& r = HotAt(index);
    if (r.kind == TweenKind::Sequence) ++ColdAt(index).epoch;
    r.elapsed = 0;
    r.ForgetPhase();
    r.Set(kTweenComplete, false);
    if (!r.Has(kTweenStarted) || r.TargetGone()) return;
    if (r.kind == TweenKind::Value) {
        ApplyValue(r, {0, 0.0, false});
    } else if (r.kind == TweenKind::Sequence) {
        RewindMembers(index);
        ColdAt(index).passLoop = 0;
    }
}

void TweenManager::RewindMembers(std::uint32_t sequence) {
    Cold& s = ColdAt(sequence);
    // Latest first, so the earliest member's start value is what remains.
    for (std::uint32_t m = s.lastMember; m != TweenId::none; m = ColdAt(m).previousMember)
        Rewind(m);
    s.cursor = 0;
}

void TweenManager::PlaySequence(std::uint32_t index, const LoopPoint& at) {
    const Hot& s = HotAt(index);
    Cold& c = ColdAt(index);
    while (c.passLoop < at.loop) {
        // Finish the pass, then start the next one.
        const bool backwards = s.GetLoopType() == LoopType::Yoyo && (c.passLoop & 1) != 0;
        if (!MoveMembers(index, backwards ? 0.0 : s.duration)) return;
        ++c.passLoop;
        if (s.GetLoopType() != LoopType::Yoyo) RewindMembers(index);
    }
    MoveMembers(index, SequencePosition(s, at));
}

bool TweenManager::MoveMembers(std::uint32_t index, double to) {
    const Hot& s = HotAt(index);
    Cold& c = ColdAt(index);
    if (to < c.cursor) {
        SeekMembers(index, to);
        return true;
    }
    const std::uint32_t epoch = c.epoch;
    c.cursor = to;
    // At the end of the timeline every member is at its end, whatever the rounding of the sums.
    const bool atEnd = to >= s.duration;
    for (std::uint32_t m = c.firstMember; m != TweenId::none; m = ColdAt(m).nextMember) {
        const double local = to - ColdAt(m).start;
        if (local < 0) continue;
        const double full = HotAt(m).FullDuration();
        Advance(m, atEnd ? full : std::min(local, full));
        if (!s.Has(kTweenLive) || c.epoch != epoch) return false;
    }
    return true;
}

void TweenManager::SeekMembers(std::uint32_t sequence, double to) {
    Cold& s = ColdAt(sequence);
    for (std::uint32_t m = s.lastMember; m != TweenId::none; m = ColdAt(m).previousMember) {
        const double start = ColdAt(m).start;
        if (to < start)
            Rewind(m);
        else
            Seek(m, std::min(to - start, HotAt(m).FullDuration()));
    }
    s.cursor = to;
}

void TweenManager::RunCallback(std::uint32_t index) {
    if (!HotAt(index).Has(kTweenHasCallback)) return;
    Cold& c = ColdAt(index);
    if (!c.onComplete) return;
    BusyScope scope(busy);
    try {
        c.onComplete();
    } catch (const std::exception& e) {
        Log::Exception(std::string("tween completion callback: ") + e.what());
    } catch (...) {
        Log::Exception("tween completion callback: unknown exception");
    }
}

void TweenManager::Restart(std::uint32_t index) {
    BusyScope scope(busy);
    Rewind(index);
    HotAt(index).Set(kTweenPlaying, true);
}

void TweenManager::Complete(std::uint32_t index) {
    BusyScope scope(busy);
    const Hot& r = HotAt(index);
    if (r.loops < 0) return;
    Advance(index, r.FullDuration());
    DiscardIfDone(index);
}

void TweenManager::Kill(std::uint32_t index, bool complete) {
    const std::uint32_t generation = HotAt(index).generation;
    if (complete) Complete(index);
    const Hot& r = HotAt(index);
    if (r.generation == generation && r.Has(kTweenLive)) MarkDead(index);
}

void TweenManager::MarkDead(std::uint32_t index) {
    Hot& r = HotAt(index);
    r.Set(kTweenLive, false);
    ++r.generation;
    if (r.kind == TweenKind::Sequence) {
        ++ColdAt(index).epoch;
        for (std::uint32_t m = ColdAt(index).firstMember; m != TweenId::none; m = ColdAt(m).nextMember)
            MarkDead(m);
    }
    if (!r.Has(kTweenNested)) killed.push_back(index);
    orderDirty = true;
}

TweenManager::Hot* TweenManager::FindBuildable(TweenId sequence, const char* operation) {
    Hot* s = Find(sequence);
    const char* problem = nullptr;
    if (!s)
        problem = "the sequence is not active";
    else if (s->kind != TweenKind::Sequence)
        problem = "the handle is not a sequence";
    else if (s->Has(kTweenNested))
        problem = "the sequence is inside another sequence";
    else if (s->Has(kTweenStarted) || s->elapsed > 0)
        problem = "the sequence has already started";
    if (!problem) return s;
    Log::Error(std::string("Sequence::") + operation + ": refused, " + problem);
    return nullptr;
}

bool TweenManager::Nest(TweenId sequence, TweenId member, double atTime, const char* operation) {
    Hot* s = FindBuildable(sequence, operation);
    if (!s) return false;
    Hot* m = Find(member);
    const char* problem = nullptr;
    if (!m)
        problem = "the tween is not active";
    else if (m == s)
        problem = "a sequence cannot contain itself";
    else if (m->Has(kTweenNested))
        problem = "the tween is already in a sequence";
    else if (m->Has(kTweenStarted) || m->elapsed > 0)
        problem = "the tween has already started";
    if (problem) {
        Log::Error(std::string("Sequence::") + operation + ": refused, " + problem);
        return false;
    }
    atTime = std::max(atTime, 0.0);
    Cold& sc = ColdAt(sequence.index);
    Cold& mc = ColdAt(member.index);
    m->Set(kTweenNested, true);
    m->Set(kTweenPlaying, true);
    if (m->loops < 0) m->loops = 1;
    mc.start = atTime;
    mc.previousMember = sc.lastMember;
    if (sc.lastMember == TweenId::none)
        sc.firstMember = member.index;
    else
        ColdAt(sc.lastMember).nextMember = member.index;
    sc.lastMember = member.index;
    s->duration = std::max(s->duration, atTime + m->FullDuration());
    orderDirty = true;
    return true;
}

int TweenManager::KillTopLevel(const Object* target, bool complete) {
    int count = 0;
    {
        BusyScope scope(busy);
        const std::size_t size = updateOrder.size();
        for (std::size_t i = 0; i < size; ++i) {
            const Hot& r = *updateOrder[i];
            if (!r.LiveTopLevel()) continue;
            if (target && !(r.Has(kTweenHasTarget) && r.target.Get() == target)) continue;
            Kill(r.index, complete);
            ++count;
        }
    }
    if (busy == 0) Compact();
    return count;
}

std::string TweenManager::DebugDump() const {
    std::string out = "tweens: " + std::to_string(LiveCount()) + " live\n";
    for (const Hot* r : updateOrder)
        if (r->LiveTopLevel()) DumpRecord(out, r->index, 1);
    return out;
}

void TweenManager::DumpRecord(std::string& out, std::uint32_t index, int depth) const {
    const Hot& r = HotAt(index);
    const Cold& c = ColdAt(index);
    const char* state = r.Has(kTweenComplete)   ? "complete"
                        : !r.Has(kTweenPlaying) ? "paused"
                        : r.Has(kTweenStarted)  ? "playing"
                                                : "waiting";
    char line[160];
    const double full = r.FullDuration();
    if (std::isinf(full))
        std::snprintf(line, sizeof line, "#%" PRIu32 " %s %s %.3f/endless s", index, KindName(r.kind), state,
                      r.elapsed);
    else
        std::snprintf(line, sizeof line, "#%" PRIu32 " %s %s %.3f/%.3f s", index, KindName(r.kind), state,
                      r.elapsed, full);
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += line;
    if (c.name[0] != '\0') out += std::string(" \"") + c.name + "\"";
    if (r.Has(kTweenHasTarget)) {
        const Object* target = r.target.Get();
        if (!target || target->IsDestroyed()) {
            out += " target destroyed";
        } else {
            // Components are named after their object.
            const auto* component = dynamic_cast<const Component*>(target);
            out += " target '" + (component ? component->sceneObject().name() : target->name()) + "'";
        }
    }
    out += '\n';
    for (std::uint32_t m = c.firstMember; m != TweenId::none; m = ColdAt(m).nextMember)
        DumpRecord(out, m, depth + 1);
}

} // namespace engine

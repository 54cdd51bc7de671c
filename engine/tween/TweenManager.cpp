#include "engine/tween/TweenManager.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <exception>
#include <new>

namespace engine {
namespace {

using detail::LoopPoint;
using detail::TweenKind;
using detail::TweenRecord;

// The per-frame steps of value tweens are inlined into the update walk: every running tween takes them.
#define ENGINE_TWEEN_HOT [[gnu::always_inline]] inline

// `t`: seconds past the delay. Only for started records (the inverse duration is set).
ENGINE_TWEEN_HOT LoopPoint LoopPosition(const TweenRecord& r, double t) {
    t = std::max(t, 0.0);
    const double d = r.duration;
    if (r.loops >= 0 && t >= d * r.loops) return {r.loops - 1, d, true};
    if (r.loops == 1) return {0, t, false};
    if (d <= 0) return {0, 0.0, false};
    // t is not negative, so truncation is floor.
    const int loop = static_cast<int>(std::min(t * r.inverseDuration, 1e9));
    return {loop, std::clamp(t - loop * d, 0.0, d), false};
}

// The sequence timeline position for a point on its loops, with the sequence's ease.
double SequencePosition(const TweenRecord& r, const LoopPoint& at) {
    const double d = r.duration;
    if (d <= 0) return 0;
    const bool backwards = r.loopType == LoopType::Yoyo && (at.loop & 1) != 0;
    const double position = backwards ? d - at.position : at.position;
    // Linear keeps the member times exact.
    if (r.ease == Ease::Linear) return position;
    return std::clamp(EvaluateEase(r.ease, static_cast<float>(position * r.inverseDuration)) * d, 0.0, d);
}

void StartValue(TweenRecord& r) {
    r.getter(r.from);
    for (int i = 0; i < r.components; ++i) {
        if (r.shortestAngles) {
            r.change[i] = Mathf::DeltaAngle(r.from[i], r.to[i]);
            r.to[i] = r.from[i] + r.change[i];
        } else {
            r.change[i] = r.to[i] - r.from[i];
        }
    }
}

ENGINE_TWEEN_HOT void ApplyValue(TweenRecord& r, const LoopPoint& at) {
    float t = r.duration > 0 ? static_cast<float>(at.position * r.inverseDuration) : 1.0f;
    if (r.loopType == LoopType::Yoyo && (at.loop & 1) != 0) t = 1.0f - t;
    const float eased = EvaluateEase(r.ease, t);
    // All four lanes: unused ones are zero, and a fixed count keeps the loop branch-free.
    float value[4];
    if (r.loopType == LoopType::Incremental) {
        const float progress = static_cast<float>(at.loop) + eased;
        for (int i = 0; i < 4; ++i)
            value[i] = r.from[i] + r.change[i] * progress;
    } else if (eased == 1.0f) {
        // Land exactly on the target, whatever the rounding of from + change.
        for (int i = 0; i < 4; ++i)
            value[i] = r.to[i];
    } else {
        for (int i = 0; i < 4; ++i)
            value[i] = r.from[i] + r.change[i] * eased;
    }
    r.setter(value);
}

// A started value tween past its delay: sets the value for local time `t`; true at its end.
ENGINE_TWEEN_HOT bool StepValue(TweenRecord& r, double t) {
    r.elapsed = t;
    const LoopPoint at = LoopPosition(r, t - r.delay);
    ApplyValue(r, at);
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
    chunks.push_back(std::make_unique<Record[]>(chunkSize));
    const std::uint32_t first = recordCount;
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

TweenManager::Record* TweenManager::Find(TweenId id) {
    if (id.index >= recordCount) return nullptr;
    Record& r = At(id.index);
    return r.live && r.generation == id.generation ? &r : nullptr;
}

const TweenManager::Record* TweenManager::Find(TweenId id) const {
    return const_cast<TweenManager*>(this)->Find(id);
}

TweenManager::Record* TweenManager::FindControllable(TweenId id, const char* operation) {
    Record* r = Find(id);
    if (r && r->nested) {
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
    Record& r = At(index);
    r.live = true;
    r.kind = kind;
    if (kind == TweenKind::Sequence) r.ease = Ease::Linear;
    updateOrder.push_back(index);
    return {index, r.generation};
}

void TweenManager::Compact() {
    std::size_t kept = 0;
    for (std::uint32_t index : updateOrder) {
        const Record& r = At(index);
        if (r.live && !r.nested) updateOrder[kept++] = index;
    }
    updateOrder.resize(kept);
    for (std::uint32_t index : killed)
        Free(index);
    killed.clear();
    orderDirty = false;
}

void TweenManager::Free(std::uint32_t index) {
    Record& r = At(index);
    for (std::uint32_t m = r.firstMember; m != TweenId::none;) {
        const std::uint32_t next = At(m).nextMember;
        Free(m);
        m = next;
    }
    const std::uint32_t generation = r.generation;
    // Destroyed and made afresh in place: cheaper than assigning a fresh record over it.
    r.~Record();
    new (&r) Record();
    r.generation = generation;
    freeList.push_back(index);
}

std::size_t TweenManager::LiveCount() const {
    std::size_t count = 0;
    for (std::uint32_t index : updateOrder) {
        const Record& r = At(index);
        count += r.live && !r.nested;
    }
    return count;
}

void TweenManager::OnReset() {
    for (std::uint32_t index : updateOrder)
        if (At(index).live) MarkDead(index);
    Compact();
}

void TweenManager::UpdateTweens() {
    if ((orderDirty || !killed.empty()) && busy == 0) Compact();
    {
        BusyScope scope(busy);
        const double scaled = Time::deltaTime();
        const double unscaled = Time::unscaledDeltaTime();
        // Tweens made during the walk are appended and wait for the next frame.
        const std::size_t count = updateOrder.size();
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t index = updateOrder[i];
            Record& r = At(index);
            if (!r.live || r.nested || !r.playing || r.complete) continue;
            const double t = r.elapsed + (r.ignoreTimeScale ? unscaled : scaled);
            // Running value tweens, by far the most common, take the short way.
            if (r.kind == TweenKind::Value && r.started && t >= r.delay && !r.TargetGone()) {
                if (!StepValue(r, t)) continue;
                Finish(r);
            } else {
                Advance(index, t);
            }
            DiscardIfDone(index);
        }
    }
    if ((orderDirty || !killed.empty()) && busy == 0) Compact();
}

void TweenManager::DiscardIfDone(std::uint32_t index) {
    // The completion callback may have restarted or killed it; records are not reused meanwhile.
    const Record& r = At(index);
    if (r.complete && r.live && r.autoKill) MarkDead(index);
}

void TweenManager::Advance(std::uint32_t index, double localTime) {
    Record& r = At(index);
    if (!r.live || r.complete) return;
    if (r.TargetGone()) {
        // Ends quietly: a member just stops, a top-level tween is discarded.
        if (r.nested)
            r.complete = true;
        else
            MarkDead(index);
        return;
    }
    r.elapsed = localTime;
    if (localTime < r.delay) return;
    if (!r.started) {
        // The duration is fixed from here on (sequences take no more members).
        r.started = true;
        r.inverseDuration = r.duration > 0 ? 1.0 / r.duration : 0.0;
        if (r.kind == TweenKind::Value) StartValue(r);
    }
    if (r.kind == TweenKind::Value) {
        if (StepValue(r, localTime)) Finish(r);
        return;
    }
    const LoopPoint at = LoopPosition(r, localTime - r.delay);
    if (r.kind == TweenKind::Sequence) {
        const std::uint32_t epoch = r.epoch;
        PlaySequence(index, at);
        if (!r.live || r.epoch != epoch) return;
    }
    if (at.ended) Finish(r);
}

void TweenManager::Finish(Record& r) {
    r.elapsed = r.FullDuration();
    r.complete = true;
    RunCallback(r);
}

void TweenManager::Seek(std::uint32_t index, double localTime) {
    Record& r = At(index);
    r.elapsed = localTime;
    r.complete = r.complete && localTime >= r.FullDuration();
    if (!r.started || r.TargetGone()) return;
    const LoopPoint at = LoopPosition(r, localTime - r.delay);
    if (r.kind == TweenKind::Value) {
        ApplyValue(r, at);
    } else if (r.kind == TweenKind::Sequence) {
        r.passLoop = at.loop;
        SeekMembers(r, SequencePosition(r, at));
    }
}

void TweenManager::Rewind(std::uint32_t index) {
    Record& r = At(index);
    ++r.epoch;
    r.elapsed = 0;
    r.complete = false;
    if (!r.started || r.TargetGone()) return;
    if (r.kind == TweenKind::Value) {
        ApplyValue(r, {0, 0.0, false});
    } else if (r.kind == TweenKind::Sequence) {
        RewindMembers(r);
        r.passLoop = 0;
    }
}

void TweenManager::RewindMembers(Record& s) {
    // Latest first, so the earliest member's start value is what remains.
    for (std::uint32_t m = s.lastMember; m != TweenId::none; m = At(m).previousMember)
        Rewind(m);
    s.cursor = 0;
}

void TweenManager::PlaySequence(std::uint32_t index, const LoopPoint& at) {
    Record& s = At(index);
    while (s.passLoop < at.loop) {
        // Finish the pass, then start the next one.
        const bool backwards = s.loopType == LoopType::Yoyo && (s.passLoop & 1) != 0;
        if (!MoveMembers(index, backwards ? 0.0 : s.duration)) return;
        ++s.passLoop;
        if (s.loopType != LoopType::Yoyo) RewindMembers(s);
    }
    MoveMembers(index, SequencePosition(s, at));
}

bool TweenManager::MoveMembers(std::uint32_t index, double to) {
    Record& s = At(index);
    if (to < s.cursor) {
        SeekMembers(s, to);
        return true;
    }
    const std::uint32_t epoch = s.epoch;
    s.cursor = to;
    // At the end of the timeline every member is at its end, whatever the rounding of the sums.
    const bool atEnd = to >= s.duration;
    for (std::uint32_t m = s.firstMember; m != TweenId::none; m = At(m).nextMember) {
        const double local = to - At(m).start;
        if (local < 0) continue;
        const double full = At(m).FullDuration();
        Advance(m, atEnd ? full : std::min(local, full));
        if (!s.live || s.epoch != epoch) return false;
    }
    return true;
}

void TweenManager::SeekMembers(Record& s, double to) {
    for (std::uint32_t m = s.lastMember; m != TweenId::none; m = At(m).previousMember) {
        const Record& member = At(m);
        if (to < member.start)
            Rewind(m);
        else
            Seek(m, std::min(to - member.start, member.FullDuration()));
    }
    s.cursor = to;
}

void TweenManager::RunCallback(Record& r) {
    if (!r.onComplete) return;
    BusyScope scope(busy);
    try {
        r.onComplete();
    } catch (const std::exception& e) {
        Log::Exception(std::string("tween completion callback: ") + e.what());
    } catch (...) {
        Log::Exception("tween completion callback: unknown exception");
    }
}

void TweenManager::Restart(std::uint32_t index) {
    BusyScope scope(busy);
    Rewind(index);
    At(index).playing = true;
}

void TweenManager::Complete(std::uint32_t index) {
    BusyScope scope(busy);
    Record& r = At(index);
    if (r.loops < 0) return;
    Advance(index, r.FullDuration());
    DiscardIfDone(index);
}

void TweenManager::Kill(std::uint32_t index, bool complete) {
    const std::uint32_t generation = At(index).generation;
    if (complete) Complete(index);
    if (At(index).generation == generation && At(index).live) MarkDead(index);
}

void TweenManager::MarkDead(std::uint32_t index) {
    Record& r = At(index);
    r.live = false;
    ++r.generation;
    ++r.epoch;
    for (std::uint32_t m = r.firstMember; m != TweenId::none; m = At(m).nextMember)
        MarkDead(m);
    if (!r.nested) killed.push_back(index);
    orderDirty = true;
}

TweenManager::Record* TweenManager::FindBuildable(TweenId sequence, const char* operation) {
    Record* s = Find(sequence);
    const char* problem = nullptr;
    if (!s)
        problem = "the sequence is not active";
    else if (s->kind != TweenKind::Sequence)
        problem = "the handle is not a sequence";
    else if (s->nested)
        problem = "the sequence is inside another sequence";
    else if (s->started || s->elapsed > 0)
        problem = "the sequence has already started";
    if (!problem) return s;
    Log::Error(std::string("Sequence::") + operation + ": refused, " + problem);
    return nullptr;
}

bool TweenManager::Nest(TweenId sequence, TweenId member, double atTime, const char* operation) {
    Record* s = FindBuildable(sequence, operation);
    if (!s) return false;
    Record* m = Find(member);
    const char* problem = nullptr;
    if (!m)
        problem = "the tween is not active";
    else if (m == s)
        problem = "a sequence cannot contain itself";
    else if (m->nested)
        problem = "the tween is already in a sequence";
    else if (m->started || m->elapsed > 0)
        problem = "the tween has already started";
    if (problem) {
        Log::Error(std::string("Sequence::") + operation + ": refused, " + problem);
        return false;
    }
    atTime = std::max(atTime, 0.0);
    m->nested = true;
    m->playing = true;
    if (m->loops < 0) m->loops = 1;
    m->start = atTime;
    m->previousMember = s->lastMember;
    if (s->lastMember == TweenId::none)
        s->firstMember = member.index;
    else
        At(s->lastMember).nextMember = member.index;
    s->lastMember = member.index;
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
            const std::uint32_t index = updateOrder[i];
            const Record& r = At(index);
            if (!r.live || r.nested) continue;
            if (target && !(r.hasTarget && r.target.Get() == target)) continue;
            Kill(index, complete);
            ++count;
        }
    }
    if (busy == 0) Compact();
    return count;
}

std::string TweenManager::DebugDump() const {
    std::string out = "tweens: " + std::to_string(LiveCount()) + " live\n";
    for (std::uint32_t index : updateOrder) {
        const Record& r = At(index);
        if (r.live && !r.nested) DumpRecord(out, index, 1);
    }
    return out;
}

void TweenManager::DumpRecord(std::string& out, std::uint32_t index, int depth) const {
    const Record& r = At(index);
    const char* state = r.complete ? "complete" : !r.playing ? "paused" : r.started ? "playing" : "waiting";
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
    if (r.name[0] != '\0') out += std::string(" \"") + r.name + "\"";
    if (r.hasTarget) {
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
    for (std::uint32_t m = r.firstMember; m != TweenId::none; m = At(m).nextMember)
        DumpRecord(out, m, depth + 1);
}

} // namespace engine

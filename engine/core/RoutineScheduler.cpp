#include "engine/core/RoutineScheduler.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include <algorithm>
#include <typeinfo>

namespace engine {
namespace {

// Clocks are sums of frame steps; a wait of exactly k steps must not miss its frame by rounding.
constexpr double timeTolerance = 1e-9;

} // namespace

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    Reset();
}

RoutineState& RoutineScheduler::Acquire() {
    RoutineState* s;
    if (freeStates.empty()) {
        s = &states.emplace_back();
    } else {
        s = freeStates.back();
        freeStates.pop_back();
    }
    s->inUse = true;
    s->resuming = false;
    s->stopRequested = false;
    ++running;
    return *s;
}

void RoutineScheduler::Unlink(RoutineState& s) {
    if (!s.owner) return;
    if (s.prevInOwner)
        s.prevInOwner->nextInOwner = s.nextInOwner;
    else
        s.owner->routines = s.nextInOwner;
    if (s.nextInOwner) s.nextInOwner->prevInOwner = s.prevInOwner;
    s.prevInOwner = s.nextInOwner = nullptr;
    s.owner = nullptr;
}

void RoutineScheduler::Release(RoutineState& s) {
    Unlink(s);
    Routine::Handle coroutine = s.coroutine;
    s.coroutine = nullptr;
    s.inUse = false;
    s.predicate = nullptr;
    s.context = nullptr;
    s.name = nullptr;
    if (++s.serial == 0) s.serial = 1;
    --running;
    freeStates.push_back(&s);
    // Last: destroying the frame runs the routine's local destructors, which may call back in.
    if (coroutine) coroutine.destroy();
}

void RoutineScheduler::Resume(RoutineState& s) {
    s.resuming = true;
    s.coroutine.resume();
    s.resuming = false;
    if (s.stopRequested || s.coroutine.done()) Release(s);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine::Handle coroutine, const char* name) {
    RoutineState& s = Acquire();
    s.coroutine = coroutine;
    s.name = name;
    s.owner = &owner;
    s.nextInOwner = owner.routines;
    if (owner.routines) owner.routines->prevInOwner = &s;
    owner.routines = &s;
    coroutine.promise().state = &s;
    RoutineHandle handle(&s, s.serial);
    Resume(s);
    return handle;
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    const RoutineState* s = handle.state;
    return s && s->inUse && s->serial == handle.serial && !s->stopRequested;
}

void RoutineScheduler::StopState(RoutineState& s) {
    if (s.resuming) {
        // Its frame is executing: finish the release once it suspends (see Resume).
        s.stopRequested = true;
        Unlink(s);
        return;
    }
    Release(s);
}

void RoutineScheduler::Stop(const RoutineHandle& handle, const Component* owner) {
    if (!IsRunning(handle)) return;
    RoutineState& s = *handle.state;
    if (owner && s.owner != owner) return;
    StopState(s);
}

void RoutineScheduler::StopAll(Component& owner) {
    while (RoutineState* s = owner.routines)
        StopState(*s);
}

RoutineScheduler::Entry RoutineScheduler::MakeEntry(RoutineState& s) const {
    return Entry{&s, s.serial, Time::frameCount()};
}

void RoutineScheduler::WaitNextFrame(RoutineState& s) {
    if (!s.stopRequested) nextFrame.push_back(MakeEntry(s));
}

void RoutineScheduler::WaitEndOfFrame(RoutineState& s) {
    if (!s.stopRequested) endOfFrame.push_back(MakeEntry(s));
}

void RoutineScheduler::PushTimed(std::vector<TimedEntry>& heap, RoutineState& s, double wakeAt) {
    if (s.stopRequested) return;
    heap.push_back(TimedEntry{wakeAt, timedOrder++, MakeEntry(s)});
    std::push_heap(heap.begin(), heap.end(), Later{});
}

void RoutineScheduler::WaitGameTime(RoutineState& s, double seconds) {
    PushTimed(gameTimers, s, Time::time() + seconds);
}

void RoutineScheduler::WaitRealtime(RoutineState& s, double seconds) {
    PushTimed(realTimers, s, Time::realtimeSinceStartup() + seconds);
}

void RoutineScheduler::WaitUntil(RoutineState& s, bool (*predicate)(void*), void* context) {
    if (s.stopRequested) return;
    s.predicate = predicate;
    s.context = context;
    untils.push_back(MakeEntry(s));
}

void RoutineScheduler::ResumeTimed(std::vector<TimedEntry>& heap, double now) {
    const std::uint64_t frame = Time::frameCount();
    while (!heap.empty() && heap.front().wakeAt <= now + timeTolerance) {
        std::pop_heap(heap.begin(), heap.end(), Later{});
        TimedEntry e = heap.back();
        heap.pop_back();
        if (!Valid(e.entry)) continue;
        if (e.entry.frame == frame) {
            // Began waiting in this very frame: at least one frame must pass.
            timedDeferred.push_back(e);
            continue;
        }
        Resume(*e.entry.state);
    }
    for (const TimedEntry& e : timedDeferred) {
        heap.push_back(e);
        std::push_heap(heap.begin(), heap.end(), Later{});
    }
    timedDeferred.clear();
}

void RoutineScheduler::ResumeDue() {
    const std::uint64_t frame = Time::frameCount();

    nextFrameWalk.swap(nextFrame);
    for (const Entry& e : nextFrameWalk) {
        if (!Valid(e)) continue;
        if (e.frame == frame)
            nextFrame.push_back(e);
        else
            Resume(*e.state);
    }
    nextFrameWalk.clear();

    ResumeTimed(gameTimers, Time::time());
    ResumeTimed(realTimers, Time::realtimeSinceStartup());

    untilsWalk.swap(untils);
    for (const Entry& e : untilsWalk) {
        if (!Valid(e)) continue;
        RoutineState& s = *e.state;
        if (e.frame == frame || !s.predicate(s.context)) {
            untils.push_back(e);
            continue;
        }
        s.predicate = nullptr;
        s.context = nullptr;
        Resume(s);
    }
    untilsWalk.clear();
}

void RoutineScheduler::ResumeEndOfFrame() {
    endOfFrameWalk.swap(endOfFrame);
    for (const Entry& e : endOfFrameWalk)
        if (Valid(e)) Resume(*e.state);
    endOfFrameWalk.clear();
}

std::string RoutineScheduler::Dump() const {
    std::string out;
    for (const RoutineState& s : states) {
        if (!s.inUse || s.stopRequested) continue;
        out += s.name ? s.name : "(unnamed routine)";
        if (s.owner) {
            out += " on ";
            out += s.owner->sceneObject().name();
            out += "/";
            out += typeid(*s.owner).name();
        }
        out += '\n';
    }
    return out;
}

void RoutineScheduler::Reset() {
    for (RoutineState& s : states)
        if (s.inUse) {
            if (s.resuming) {
                s.stopRequested = true;
                Unlink(s);
            } else {
                Release(s);
            }
        }
    nextFrame.clear();
    endOfFrame.clear();
    untils.clear();
    gameTimers.clear();
    realTimers.clear();
    timedOrder = 0;
}

} // namespace engine

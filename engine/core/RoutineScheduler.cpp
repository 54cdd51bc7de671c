/*
 * Owns the records and frames of started routines and moves each routine between running and
 * waiting. Start runs it up to its first wait; the awaitable files an entry in a wait list, and
 * ResumeDue or ResumeEndOfFrame later resumes it from there. Entries carry the record's serial, so
 * a stopped routine can leave its entry behind for the next walk to drop. A routine stopped while
 * its own code runs is only marked, and Resume releases it once it suspends.
 */
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include <algorithm>
#include <limits>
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

void RoutineScheduler::Reserve(std::size_t count) {
    while (states.size() < count) {
        freeStates.reserve(count);
        freeStates.push_back(&states.emplace_back());
    }
    // Also covers records that Acquire made earlier and that are in use now, so that Release can
    // return them without growing the list.
    freeStates.reserve(count);
    // Entries of stopped routines stay in their list until it is next walked: room for twice as many.
    for (std::vector<Entry>* list :
         {&nextFrame, &nextFrameWalk, &endOfFrame, &endOfFrameWalk, &untils, &untilsWalk})
        list->reserve(2 * count);
    gameTimers.entries.reserve(2 * count);
    realTimers.entries.reserve(2 * count);
}

// Reuses a released record or grows the deque, which does not move existing records, so pointers
// in handles, owners and promises stay good. The serial is left alone, since Release has already
// raised it.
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

// Takes the record out of its owner's doubly linked list. Clearing the owner turns a second call
// into a no-op, which happens when a routine stopped during its own run is released later.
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
    // The new serial makes the old routine's handles and wait entries stale. On wrap-around 0 is
    // skipped, as it is the serial of a default handle.
    if (++s.serial == 0) s.serial = 1;
    --running;
    freeStates.push_back(&s);
    // Last: destroying the frame runs the routine's local destructors, which may call back in.
    if (coroutine) coroutine.destroy();
}

// While resuming is set, StopState only marks the record, because an executing frame must not be
// destroyed. After resume returns, the frame is suspended and can be released if it finished or
// was stopped.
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
    // Must come before Resume, since the first co_await looks up the record through the promise.
    coroutine.promise().state = &s;
    // Made before Resume: a routine that ends without waiting releases its record and raises the
    // serial, so the returned handle reads as not running.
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
        // Unlinked at once, or the loop in StopAll would find the same record at the head for
        // ever.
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
    // Reads the head again each time, because StopState unlinks the record and a destroyed frame's
    // local destructors may change the list too.
    while (RoutineState* s = owner.routines)
        StopState(*s);
}

RoutineScheduler::Entry RoutineScheduler::MakeEntry(RoutineState& s) const {
    return Entry{&s, s.serial, Time::frameCount()};
}

void RoutineScheduler::WaitNextFrame(RoutineState& s) {
    // A routine stopped during its own run can still reach this co_await. It gets no entry, as
    // Resume is about to release it; the other waits do the same.
    if (!s.stopRequested) nextFrame.push_back(MakeEntry(s));
}

void RoutineScheduler::WaitEndOfFrame(RoutineState& s) {
    if (!s.stopRequested) endOfFrame.push_back(MakeEntry(s));
}

void RoutineScheduler::PushTimed(Timers& timers, RoutineState& s, double wakeAt) {
    if (s.stopRequested) return;
    // With no entries left, earliest may hold an old value, so the first new entry sets it
    // outright.
    if (timers.entries.empty() || wakeAt < timers.earliest) timers.earliest = wakeAt;
    timers.entries.push_back(TimedEntry{wakeAt, MakeEntry(s)});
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

// Resumes the entries that are due and packs the others towards the front in their order. With now
// = 2.0 and waits from earlier frames that wake at 1.5, 3.0 and 2.0, only 3.0 is kept and becomes
// the new earliest.
void RoutineScheduler::ResumeTimed(Timers& timers, double now) {
    if (timers.entries.empty() || timers.earliest > now + timeTolerance) return;
    const std::uint64_t frame = Time::frameCount();
    auto& entries = timers.entries;
    const std::size_t count = entries.size();
    std::size_t kept = 0;
    double earliest = std::numeric_limits<double>::infinity();
    // Resumed routines may append new waits (they belong to this frame, so they stay); indexes, not
    // references, because the vector may move.
    for (std::size_t i = 0; i < count; ++i) {
        const TimedEntry e = entries[i];
        if (!Valid(e.entry)) continue;
        // A wait begun in this very frame lasts at least until the next one.
        if (e.entry.frame == frame || e.wakeAt > now + timeTolerance) {
            earliest = std::min(earliest, e.wakeAt);
            entries[kept++] = e;
            continue;
        }
        Resume(*e.entry.state);
    }
    // Waits added during the loop lie from count onwards; they slide down behind the kept ones
    // before the resize cuts off the tail.
    for (std::size_t i = count; i < entries.size(); ++i) {
        earliest = std::min(earliest, entries[i].wakeAt);
        entries[kept++] = entries[i];
    }
    entries.resize(kept);
    timers.earliest = earliest;
}

void RoutineScheduler::ResumeDue() {
    const std::uint64_t frame = Time::frameCount();

    // The swap leaves nextFrame empty for waits that resumed routines begin, so the vector being
    // walked does not change under the loop.
    nextFrameWalk.swap(nextFrame);
    for (const Entry& e : nextFrameWalk) {
        if (!Valid(e)) continue;
        // Parked earlier in this same frame, so it goes back to wait for the next one.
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
        // The frame test comes first, so the predicate is not polled here in the frame its wait
        // began.
        if (e.frame == frame || !s.predicate(s.context)) {
            untils.push_back(e);
            continue;
        }
        // Cleared before Resume, because the routine may begin another WaitUntil, which fills both
        // again.
        s.predicate = nullptr;
        s.context = nullptr;
        Resume(s);
    }
    untilsWalk.clear();
}

// Makes no frame check, so a wait begun earlier in this frame ends now. One begun by a routine
// resumed here lands in the emptied list and stays there until the next call.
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
            // The type name is whatever typeid yields, which with g++ is the mangled form.
            out += typeid(*s.owner).name();
        }
        out += '\n';
    }
    return out;
}

void RoutineScheduler::Reset() {
    for (RoutineState& s : states)
        if (s.inUse) {
            // Reset may be called from inside a routine; that one is only marked and unlinked, and
            // Resume releases it after it suspends.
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
    gameTimers.entries.clear();
    realTimers.entries.clear();
}

} // namespace engine

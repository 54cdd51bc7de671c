#pragma once
#include "engine/core/Routine.h"
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace engine {

class Component;

// Book-keeping of one started routine. Records are pooled and never freed, so a stale handle can
// still read its serial (bumped each time the record is released).
struct RoutineState {
    Routine::Handle coroutine;
    Component* owner = nullptr;
    RoutineState* prevInOwner = nullptr;
    RoutineState* nextInOwner = nullptr;
    const char* name = nullptr;
    bool (*predicate)(void*) = nullptr; // WaitUntil
    void* context = nullptr;
    std::uint32_t serial = 1;
    bool inUse = false;
    bool resuming = false;      // inside coroutine.resume()
    bool stopRequested = false; // stopped while resuming: released once it suspends
};

// Runs routines: starts them, parks them on their waits, resumes them in the frame's slots and
// destroys their frames when they end or are stopped. Resuming allocates nothing once the wait lists
// have grown to their working size.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine::Handle coroutine, const char* name);
    // Stops the routine if `handle` refers to one running on `owner` (any owner when null).
    void Stop(const RoutineHandle& handle, const Component* owner = nullptr);
    void StopAll(Component& owner);
    bool IsRunning(const RoutineHandle& handle) const;

    // Step 6: next-frame routines, then game-time waits, real-time waits and wait-untils that are due.
    void ResumeDue();
    // Step 9.
    void ResumeEndOfFrame();

    // Called by the awaitables.
    void WaitNextFrame(RoutineState& s);
    void WaitEndOfFrame(RoutineState& s);
    void WaitGameTime(RoutineState& s, double seconds);
    void WaitRealtime(RoutineState& s, double seconds);
    void WaitUntil(RoutineState& s, bool (*predicate)(void*), void* context);

    // Makes room for `count` routines running at once: their records and every wait list, so that
    // starting and parking them later allocates nothing (level start; see Routine::ReserveFrames).
    void Reserve(std::size_t count);

    // Routines running now.
    std::size_t Count() const { return running; }
    // One line per running routine: "<name> on <object>/<component type>".
    std::string Dump() const;
    // Destroys every routine frame (owners are not told).
    void Reset();

private:
    struct Entry {
        RoutineState* state;
        std::uint32_t serial;
        std::uint64_t frame; // frame in which it suspended: never resumed in that frame's step 6
    };
    struct TimedEntry {
        double wakeAt;
        Entry entry;
    };
    // Timed waits in the order they began; a frame with nothing due costs one compare.
    struct Timers {
        std::vector<TimedEntry> entries;
        double earliest = 0; // no entry wakes before this
    };

    RoutineState& Acquire();
    void Release(RoutineState& s);
    void Unlink(RoutineState& s);
    void Resume(RoutineState& s);
    void StopState(RoutineState& s);
    static bool Valid(const Entry& e) { return e.state->inUse && e.state->serial == e.serial; }
    Entry MakeEntry(RoutineState& s) const;
    void ResumeTimed(Timers& timers, double now);
    void PushTimed(Timers& timers, RoutineState& s, double wakeAt);

    std::deque<RoutineState> states;
    std::vector<RoutineState*> freeStates;
    std::vector<Entry> nextFrame, nextFrameWalk;
    std::vector<Entry> endOfFrame, endOfFrameWalk;
    std::vector<Entry> untils, untilsWalk;
    Timers gameTimers, realTimers;
    std::size_t running = 0;
};

} // namespace engine

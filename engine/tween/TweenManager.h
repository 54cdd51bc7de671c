#pragma once
#include "engine/core/FrameSystem.h"
#include "engine/tween/TweenControls.h"
#include "engine/tween/TweenRecord.h"
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Owns every tween, sequence and delayed call, in pooled records, and advances them once per frame in
// the frame's tween step. It registers itself with the Engine when first used (the first tween made),
// and forgets everything on Engine::Reset.
//
// Storage is reserved up front and grows only when more tweens live at once than ever before, so
// making, updating and discarding tweens allocates nothing once that peak is reached.
class TweenManager final : public FrameSystem {
public:
    static TweenManager& Get();

    // Step 7: advances every playing tween by the frame's delta time (scaled, or unscaled for tweens
    // that ignore the time scale), in the order they were made. Tweens made during the walk wait
    // for the next frame.
    void UpdateTweens() override;
    // Drops every tween without callbacks (tests; the engine's objects are gone by then).
    void OnReset() override;

    // Tweens, sequences and delayed calls alive at the top level (members of sequences not counted).
    std::size_t LiveCount() const;
    // Records the pool holds, used or free.
    std::size_t Capacity() const { return recordCount; }
    // Grows the pool to at least `records` now, so later peaks up to that size allocate nothing.
    void Reserve(std::size_t records);
    // One line per live tween (members indented under their sequence): id, name, kind, state, time,
    // target.
    std::string DebugDump() const;

    ~TweenManager() override;

private:
    template <class Self> friend class TweenControls;
    friend class Tween;
    friend class Sequence;

    TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    using Hot = detail::TweenHotRecord;
    using Cold = detail::TweenColdRecord;

    Hot& HotAt(std::uint32_t index) { return chunks[index >> chunkShift]->hot[index & chunkMask]; }
    const Hot& HotAt(std::uint32_t index) const { return chunks[index >> chunkShift]->hot[index & chunkMask]; }
    Cold& ColdAt(std::uint32_t index) { return chunks[index >> chunkShift]->cold[index & chunkMask]; }
    const Cold& ColdAt(std::uint32_t index) const { return chunks[index >> chunkShift]->cold[index & chunkMask]; }
    // The hot half of the live record a handle names, or null.
    Hot* Find(TweenId id);
    const Hot* Find(TweenId id) const;
    // A live top-level record, or null (with a warning when the handle names a sequence member).
    Hot* FindControllable(TweenId id, const char* operation);
    // A fresh record, playing, at the end of the update order.
    TweenId Create(detail::TweenKind kind);
    void Grow();
    // Frees killed records and drops them and sequence members from the update order. Only when no
    // tween code is running, so no callable is destroyed while it runs.
    void Compact();
    void Free(std::uint32_t index);

    // Kills a top-level record that has completed with auto-kill on.
    void DiscardIfDone(std::uint32_t index);
    // Moves a record forwards to `localTime` on its own timeline: starts it, applies values, runs
    // members and callbacks, completes it at its end.
    void Advance(std::uint32_t index, double localTime);
    // Sets a record to `localTime` without callbacks and without starting what has not started
    // (backward moves).
    void Seek(std::uint32_t index, double localTime);
    // Back to before the start: nothing complete, started values at their start values. Ends any walk
    // of the record in progress (its epoch changes).
    void Rewind(std::uint32_t index);
    void RewindMembers(std::uint32_t sequence);
    void PlaySequence(std::uint32_t index, const detail::LoopPoint& at);
    // Moves the members to timeline position `to`: forwards runs them, backwards seeks them.
    // Returns false when a callback ended or reset the sequence.
    bool MoveMembers(std::uint32_t index, double to);
    void SeekMembers(std::uint32_t sequence, double to);
    // Marks the record complete at its end and runs its completion callback.
    void Finish(std::uint32_t index);
    void RunCallback(std::uint32_t index);

    void Restart(std::uint32_t index);
    void Complete(std::uint32_t index);
    void Kill(std::uint32_t index, bool complete);
    void MarkDead(std::uint32_t index);
    // A sequence that may still take members, or null (logged).
    Hot* FindBuildable(TweenId sequence, const char* operation);
    bool Nest(TweenId sequence, TweenId member, double atTime, const char* operation);
    // Kills the top-level records linked to `target`, or all of them when `target` is null.
    int KillTopLevel(const Object* target, bool complete);

    void DumpRecord(std::string& out, std::uint32_t index, int depth) const;

    static constexpr std::uint32_t chunkShift = 8;
    static constexpr std::uint32_t chunkSize = 1u << chunkShift;
    static constexpr std::uint32_t chunkMask = chunkSize - 1;

    // Records in fixed-size chunks, so they never move (callbacks may make tweens while a record is in
    // use); each chunk keeps its hot halves apart from its cold ones.
    struct Chunk {
        Hot hot[chunkSize];
        Cold cold[chunkSize];
    };
    std::vector<std::unique_ptr<Chunk>> chunks;
    std::uint32_t recordCount = 0;
    std::vector<std::uint32_t> freeList;
    std::vector<std::uint32_t> killed;
    // Top-level records in update order; killed and nested ones are dropped by Compact.
    std::vector<Hot*> updateOrder;
    bool orderDirty = false;
    // Depth of tween code (updates, completions, callbacks) on the stack.
    int busy = 0;
};

} // namespace engine

/*
 * Connects C++ coroutines to the scheduler: it supplies pooled memory for their frames, logs
 * exceptions that escape them, destroys frames that were never handed over and lets each co_await
 * park its routine. The awaitables find the routine's record through the promise, where
 * RoutineScheduler::Start puts it before the first resume. From then on the scheduler decides when
 * the frame runs again.
 */
#include "engine/core/Routine.h"
#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include <exception>
#include <new>
#include <typeinfo>

namespace engine {
namespace {

// Coroutine frames are recycled through free lists per 64-byte size class; frames larger than the
// last class go to the global heap.
class FramePool {
public:
    static constexpr std::size_t granule = 64;
    static constexpr std::size_t classes = 32;

    // Class c holds blocks of (c + 1) * 64 bytes: a 65-byte frame gets class 1 and 128 bytes, and
    // a frame above 2048 bytes bypasses the lists.
    void* Allocate(std::size_t size) {
        std::size_t c = ClassOf(size);
        if (c >= classes) return ::operator new(size);
        if (FreeBlock* block = heads[c]) {
            heads[c] = block->next;
            return block;
        }
        return ::operator new((c + 1) * granule);
    }
    // The size must be the one given to Allocate, as it alone selects the list. The link is
    // written over the dead frame's first bytes, so keeping a block needs no extra memory.
    void Free(void* frame, std::size_t size) noexcept {
        std::size_t c = ClassOf(size);
        if (c >= classes) {
            ::operator delete(frame);
            return;
        }
        auto* block = static_cast<FreeBlock*>(frame);
        block->next = heads[c];
        heads[c] = block;
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / granule; }
    FreeBlock* heads[classes] = {};
};

FramePool& Pool() {
    static FramePool* pool = new FramePool; // never freed: frames may outlive static destruction
    return *pool;
}

RoutineScheduler& Scheduler() {
    return Engine::Get().routines();
}

RoutineState& StateOf(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    ENGINE_ASSERT(s != nullptr);
    return *s;
}

} // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    return Pool().Allocate(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    Pool().Free(frame, size);
}

// Runs while the escaped exception is being handled, so the bare throw below raises it again to
// learn its type. The owner is null if the routine was stopped during its own run, hence the
// check. Afterwards the coroutine reaches its final suspend point and Resume sees it as done.
void Routine::promise_type::unhandled_exception() noexcept {
    std::string where = "routine";
    if (state && state->name) where += std::string(" ") + state->name;
    if (state && state->owner) where += " on '" + state->owner->sceneObject().name() + "'";
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(where + ": " + e.what());
    } catch (...) {
        Log::Exception(where + ": unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far was never released to the scheduler, so nothing else would destroy
        // it.
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

bool RoutineHandle::IsRunning() const {
    // A default handle has no record and is answered without asking the Engine.
    return state && Engine::Get().routines().IsRunning(*this);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    Scheduler().WaitNextFrame(StateOf(h));
}

void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    Scheduler().WaitEndOfFrame(StateOf(h));
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    Scheduler().WaitGameTime(StateOf(h), seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    Scheduler().WaitRealtime(StateOf(h), seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) const noexcept {
    Scheduler().WaitUntil(StateOf(h), predicate, context);
}

} // namespace engine

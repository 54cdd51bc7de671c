#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;
struct RoutineState;

// A routine: a C++20 coroutine run by the engine's scheduler on the component that started it.
//
//   engine::Routine Level::Co_Poll() {
//       while (!done) {
//           co_await engine::WaitForSeconds{1};
//           ...
//       }
//   }
//   StartRoutine(Co_Poll());
//
// House rule (g++ 12 miscompiles other forms): `co_await` only as a whole statement or as the
// initialiser of a local, never inside a condition, a `?:` or a larger expression.
//
// A Routine does nothing until it is started; one never started is discarded with its frame.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;

        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Logs the exception (LogLevel::Exception) and ends the routine.
        void unhandled_exception() noexcept;

        // Frames come from size-class free lists, so starting routines in steady state allocates nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Puts `count` frames of the routines `make()` creates on the frame free lists, so that running
    // that many at once later takes nothing from the heap (level start). Nothing of them runs.
    template <class Make> static void ReserveFrames(std::size_t count, Make make) {
        std::vector<Routine> frames;
        frames.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            frames.push_back(make());
    }

    // Hands the coroutine over (to the scheduler); the Routine is empty afterwards.
    Handle Release() noexcept {
        Handle h = handle;
        handle = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) noexcept : handle(h) {}
    Handle handle;
};

// Identifies a started routine. Copies are cheap; a handle to a routine that ended reads as not running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    // True until the routine ends, is stopped, or its component is disabled or destroyed.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

private:
    friend class RoutineScheduler;
    RoutineHandle(RoutineState* s, std::uint32_t serial) : state(s), serial(serial) {}
    RoutineState* state = nullptr;
    std::uint32_t serial = 0;
};

// Resumes in step 6 of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in step 9 (after rendering) of this frame; from step 9 itself or later, of the next frame.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in step 6 of the first later frame whose game time (Time::time, scaled) has advanced by
// `seconds`; never while the time scale is 0.
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// As WaitForSeconds, on Time::realtimeSinceStartup (unscaled; runs on while the time scale is 0).
struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in step 6 of the first frame at which `predicate(context)` is true; does not suspend when it
// already is.
struct WaitUntil {
    bool (*predicate)(void*);
    void* context;
    bool await_ready() const { return predicate(context); }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

} // namespace engine

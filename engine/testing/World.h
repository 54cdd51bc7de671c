#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include <cstdint>
#include <string>

namespace engine::testing {

// A clean engine for one test. On construction and destruction it resets the engine (objects freed
// without hooks, one empty active scene "Test", routines dropped, clocks at zero, time scale 1), seeds
// Random, installs a fixed clock and an OpenURL opener that only logs, and captures log lines
// (console output off while it lives).
class World {
public:
    static constexpr std::uint64_t defaultSeed = 12345;

    explicit World(std::uint64_t seed = defaultSeed);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Runs `frames` frames of `dt` real seconds each.
    void Step(int frames = 1, double dt = 1.0 / 60);
    // Runs frames of `dt` until at least `seconds` of real time have passed; returns the frame count.
    int StepSeconds(double seconds, double dt = 1.0 / 60);

    // A new active object (root of the active scene when `parent` is null).
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr, bool ui = false);
    // Loads `Scenes/<name>.json` through SceneManager (engine/data) at once; false (errors logged)
    // when the file is missing or damaged.
    bool LoadScene(const std::string& name);

    // Moves real time (realtimeSinceStartup) on without running a frame.
    void AdvanceRealtime(double seconds);
    // Sets realtimeSinceStartup to `seconds` (must not go back).
    void SetRealtimeOffset(double seconds);

    LogCapture& Log() { return log; }
    Engine& engine() { return Engine::Get(); }

private:
    LogCapture log;
    bool consoleWasEnabled;
};

} // namespace engine::testing

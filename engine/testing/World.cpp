/*
 * Puts the global engine into a known state around a test and drives it frame by frame.
 * Constructor and destructor share ResetEverything, and the stepping methods all end in
 * Engine::Frame under a FixedClock.
 */
#include "engine/testing/World.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/data/SceneManager.h"
#include <cmath>

namespace engine::testing {
namespace {

void ResetEverything(std::uint64_t seed) {
    Engine::Get().Reset("Test");
    Random::Seed(seed);
    Application::Reset();
    WallClock::Release();
    Application::SetUrlOpener([](const std::string& url) {
        engine::Log::Info("OpenURL " + url);
        return true;
    });
}

} // namespace

World::World(std::uint64_t seed) {
    // Read before the console is switched off, so that the destructor can put the earlier setting
    // back.
    consoleWasEnabled = engine::Log::ConsoleEnabled();
    engine::Log::SetConsoleEnabled(false);
    ResetEverything(seed);
}

World::~World() {
    ResetEverything(defaultSeed);
    // ResetEverything ends by installing the logging opener, so Application is reset once more
    // after it.
    Application::Reset();
    engine::Log::SetConsoleEnabled(consoleWasEnabled);
}

void World::Step(int frames, double dt) {
    Engine& e = Engine::Get();
    auto* fixed = dynamic_cast<FixedClock*>(&e.clock());
    if (!fixed) {
        e.SetClock(std::make_unique<FixedClock>(dt));
        fixed = static_cast<FixedClock*>(&e.clock());
    }
    fixed->SetStep(dt);
    for (int i = 0; i < frames; ++i)
        e.Frame();
}

int World::StepSeconds(double seconds, double dt) {
    // Rounds up, so 2.5 frames' worth of time runs 3. The 1e-9 keeps a quotient a hair above 60
    // from becoming 61.
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-9));
    Step(frames, dt);
    return frames;
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent, bool ui) {
    return SceneObject::Create(std::move(name), parent, ui);
}

bool World::LoadScene(const std::string& name) {
    return SceneManager::LoadSceneNow(name);
}

void World::AdvanceRealtime(double seconds) {
    Engine::Get().AdvanceRealtime(seconds);
}

void World::SetRealtimeOffset(double seconds) {
    // Passes on the difference: at 2 s, a request for 5 advances by 3.
    Engine::Get().AdvanceRealtime(seconds - Time::realtimeSinceStartup());
}

} // namespace engine::testing

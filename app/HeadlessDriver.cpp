/*
 * Steps the engine in a plain loop on a fixed clock, wrapping each frame in the session's before
 * and after calls, then prints one summary line with the frame count, game time and number of
 * scene objects.
 */
#include "app/HeadlessDriver.h"

#include "app/GameSession.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <cstdio>
#include <memory>

namespace app {
namespace {

// Counts the object itself plus all its descendants: a root with two childless children gives 3.
int CountObjects(const engine::SceneObject& object) {
    int n = 1;
    for (std::size_t i = 0; i < object.childCount(); ++i)
        n += CountObjects(*object.GetChild(i));
    return n;
}

} // namespace

int HeadlessDriver::Run() {
    engine::Engine& engine = engine::Engine::Get();
    engine.SetClock(std::make_unique<engine::FixedClock>(options.dt));
    int frameLimit = options.frames.value_or(0);
    double timeLimit = options.seconds.value_or(0);
    while (!engine::Application::IsQuitting() && !session.IsFinished()) {
        // Both limits are tested before a frame runs, and 0 means no limit. The small tolerance on
        // the time keeps a rounding error just below the limit from costing one extra frame.
        if (frameLimit > 0 && static_cast<int>(engine::Time::frameCount()) >= frameLimit) break;
        if (timeLimit > 0 && engine::Time::time() >= timeLimit - 1e-9) break;
        session.BeforeFrame();
        engine.Frame();
        session.AfterFrame();
    }
    int objects = 0;
    for (const auto& root : engine.ActiveScene().rootObjects())
        objects += CountObjects(*root);
    // The event report owns stdout when there is one.
    std::FILE* out = session.events() ? stderr : stdout;
    std::fprintf(out, "%s: %llu frames, %.3f s game time, %d objects\n", engine.ActiveScene().name().c_str(),
                 static_cast<unsigned long long>(engine::Time::frameCount()), engine::Time::time(), objects);
    return 0;
}

} // namespace app

/*
 * Runs the game in a real window: it opens the window and renderer, adds them to the engine as
 * systems, and loops over events, frame, present and pacing until a quit, a limit or the session's
 * end. While the window is paused the loop only waits for events. The exit code is 3 when the
 * window or renderer can't be created, 4 when the screenshot fails, and otherwise 0.
 */
#include "app/WindowDriver.h"

#include "app/GameSession.h"
#include "app/WindowDebugOverlay.h"

#include "Kestrion/App.h"
#include "Kestrion/GamePause.h"
#include "engine/audio/sdl/SdlAudioOutput.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/FramePacer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlEvents.h"
#include "engine/render/Window.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

namespace app {

int WindowDriver::Run() {
    engine::WindowSettings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    std::string error;
    // Declared before the renderer, so it is destroyed after it; the renderer was created on this
    // window.
    std::unique_ptr<engine::Window> window = engine::Window::Create(settings, error);
    if (!window) {
        std::fprintf(stderr, "kestrion: cannot open the game window: %s\n", error.c_str());
        return 3;
    }
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::Create(*window, error);
    if (!renderer) {
        std::fprintf(stderr, "kestrion: cannot draw in the game window: %s\n", error.c_str());
        return 3;
    }
    engine::Engine& engine = engine::Engine::Get();
    WindowDebugOverlay overlay(*window, *renderer);
    engine.AddSystem(&overlay); // before the renderer: its lines belong to the frame drawn
    engine.AddSystem(renderer.get());
    engine.SetClock(std::make_unique<engine::RealClock>());
    window->SyncScreen();

    // Without a sound device the game plays on, silent.
    std::unique_ptr<engine::SdlAudioOutput> speakers = engine::SdlAudioOutput::Open(error);
    if (!speakers) engine::Log::Info("no sound: " + error);

    engine::SdlEvents events(*window);
    engine::FramePacer pacer;
    const int frameLimit = options.frames.value_or(0);
    const double timeLimit = options.seconds.value_or(0);
    // Progress is saved on a pause only when no --scene was given.
    const bool gameScene = options.scene.empty();
    bool wasPaused = false;
    int code = 0;
    while (!engine::Application::IsQuitting() && !session.IsFinished()) {
        events.Pump();
        if (events.quitRequested()) break;
        if (events.paused()) {
            // Nothing runs while the window is away; its progress is kept at once.
            if (!wasPaused) {
                if (gameScene) Orvanta::Kestrion::App::SaveData();
                Orvanta::Kestrion::GamePause::Pause(Orvanta::Kestrion::GamePause::Reason::Window);
                // One more frame, so the PAUSED overlay is what the window shows while away.
                engine.Frame();
                window->Present();
            }
            wasPaused = true;
            // The null pointer leaves the event in the queue, so the next Pump still receives it.
            // The timeout makes the loop check for quitting at least about every 100 ms, without
            // spinning.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        if (wasPaused) {
            // The time spent away is not game time.
            engine.SetClock(std::make_unique<engine::RealClock>());
            pacer.Reset();
            Orvanta::Kestrion::GamePause::Resume(Orvanta::Kestrion::GamePause::Reason::Window);
            wasPaused = false;
        }
        window->SyncScreen();
        session.BeforeFrame();
        engine.Frame();
        session.AfterFrame();
        // Checked after the frame has run, so --frames 1 gives exactly one frame in a run that
        // starts at frame 0. Only reaching a limit marks a frame as the last one.
        const bool last = (frameLimit > 0 && static_cast<int>(engine::Time::frameCount()) >= frameLimit) ||
                          (timeLimit > 0 && engine::Time::time() >= timeLimit - 1e-9);
        // The picture is taken after the frame is drawn and before Present hands it to the window.
        // A failed write changes the exit code, but the loop still ends in the normal way.
        if (last && !options.screenshot.empty() && !engine::Screenshot::WritePng(options.screenshot, error)) {
            std::fprintf(stderr, "kestrion: %s\n", error.c_str());
            code = 4;
        }
        window->Present();
        if (last) break;
        pacer.Wait();
    }
    // The engine is process-wide and was given plain pointers to both systems, so they must be
    // removed before this function destroys them.
    engine.RemoveSystem(renderer.get());
    engine.RemoveSystem(&overlay);
    return code;
}

} // namespace app

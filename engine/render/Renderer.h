#pragma once
#include "engine/core/FrameSystem.h"
#include <memory>
#include <string>

namespace engine {

class Window;

// Draws the frame in the engine's render step: the sky (or the main camera's background colour),
// every enabled mesh renderer seen by Camera::main(), particles and trails, then every canvas in
// draw order. It draws into the window's back buffer; the driver shows it with Window::Present
// after the frame (and may take a Screenshot before that). Register it with Engine::AddSystem.
// While it lives, GPU drawing (engine/gpu) runs on GL in the same context.
class Renderer final : public FrameSystem {
public:
    // Compiles the shaders in `window`'s context (current on this thread). Nullptr with `error` set
    // when the GL implementation refuses them.
    static std::unique_ptr<Renderer> Create(Window& window, std::string& error);
    ~Renderer() override;

    // Draws one frame now (also called by the engine in its render step).
    void Render() override;
    void OnReset() override;

    // The debug overlay: while on, the frame's debug lines (DebugLines) are drawn over the scene.
    // Off by default.
    void SetDebugOverlay(bool on) { debugOverlayOn = on; }
    bool debugOverlay() const { return debugOverlayOn; }

    // What the last frame drew (tests, benchmarks).
    struct Stats {
        int meshes = 0;
        int particles = 0;
        int trailPoints = 0;
        int graphics = 0;
        int drawCalls = 0;
        int debugLines = 0;
    };
    const Stats& lastFrame() const { return stats; }

private:
    explicit Renderer(Window& window);
    struct Passes;

    Window& window;
    std::unique_ptr<Passes> passes;
    Stats stats;
    bool debugOverlayOn = false;
};

} // namespace engine

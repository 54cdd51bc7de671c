#pragma once
#include "engine/core/FrameSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include <vector>

namespace engine {
class Collider;
class Renderer;
class Window;
} // namespace engine

namespace Orvanta::Waypoint {
class WaypointBaseAgent;
}

namespace app {

// The window's debug overlay, off by default; F3 turns it on and off. While on, the renderer shows
// the frame's debug lines (engine::DebugLines), to which the overlay adds every waypoint path (its
// trail preview) and every enabled collider's outline (triggers in orange), and the window title
// shows the frame time. Add it to the engine before the renderer, so its lines are in the frame.
class WindowDebugOverlay final : public engine::FrameSystem {
public:
    WindowDebugOverlay(engine::Window& window, engine::Renderer& renderer)
        : window(window), renderer(renderer) {}

    bool isOn() const;
    void Render() override;

private:
    void DrawPaths();
    void DrawColliders();
    static void DrawCollider(const engine::Collider& collider);
    void ShowFrameTime();

    engine::Window& window;
    engine::Renderer& renderer;
    std::vector<Orvanta::Waypoint::WaypointBaseAgent*> agents;
    std::vector<engine::Collider*> colliders;
    double titleShownAt = -1;
    float slowestFrame = 0;
};

} // namespace app

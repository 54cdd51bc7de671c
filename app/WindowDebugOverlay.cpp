/*
 * Draws wireframes over the running game by adding line segments to DebugLines. Each Render first
 * handles the F3 key, then, if the overlay is on, adds waypoint paths and collider outlines and
 * updates the window title. Collider shapes are built in local space and each point goes through
 * one matrix, so the object's rotation and scale show in the outline. The on/off state lives in
 * the renderer, and the object lists are members reused from frame to frame.
 */
#include "app/WindowDebugOverlay.h"
#include "Orvanta/Waypoint/WaypointBaseAgent.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/DebugLines.h"
#include "engine/graphics/Mesh.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {
namespace {

using engine::Color;
using engine::DebugLines;
using engine::Matrix4x4;
using engine::Vector3;

constexpr Color pathColor{0.2f, 0.9f, 1, 1};
constexpr Color solidColor{0.3f, 1, 0.3f, 1};
constexpr Color triggerColor{1, 0.6f, 0.1f, 1};
constexpr int circleSegments = 24;

// A circle of `radius` about `centre` in the plane of the unit axes `a` and `b` (of `m`'s space).
void Circle(const Matrix4x4& m, Vector3 centre, Vector3 a, Vector3 b, float radius, Color color) {
    // Starts at angle 0 and walks 24 steps of 15 degrees; the last step reaches 360 degrees and
    // closes the ring. Points are transformed one by one, so a non-uniform scale turns the circle
    // into an ellipse.
    Vector3 previous = m.MultiplyPoint3x4(centre + a * radius);
    for (int i = 1; i <= circleSegments; ++i) {
        const float angle = static_cast<float>(i) * 2 * engine::Mathf::PI / circleSegments;
        const Vector3 next =
            m.MultiplyPoint3x4(centre + (a * std::cos(angle) + b * std::sin(angle)) * radius);
        DebugLines::Draw(previous, next, color);
        previous = next;
    }
}

void Box(const Matrix4x4& m, Vector3 half, Color color) {
    // The bits of i choose the sign on each axis: 1 for x, 2 for y, 4 for z. Corner 5 is therefore
    // +x, -y, +z. Drawing only from corners whose axis bit is clear gives each edge once.
    auto corner = [&](int i) {
        return m.MultiplyPoint3x4(
            {i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z});
    };
    // The 12 edges join corners that differ in one axis.
    for (int i = 0; i < 8; ++i)
        for (int axis : {1, 2, 4})
            if (!(i & axis)) DebugLines::Draw(corner(i), corner(i | axis), color);
}

} // namespace

bool WindowDebugOverlay::isOn() const {
    return renderer.debugOverlay();
}

void WindowDebugOverlay::Render() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F3)) {
        renderer.SetDebugOverlay(!renderer.debugOverlay());
        // ShowFrameTime no longer runs once the overlay is off, so the plain title has to be put
        // back here.
        if (!renderer.debugOverlay()) SDL_SetWindowTitle(window.handle(), "Kestrion");
    }
    if (!renderer.debugOverlay()) return;
    DrawPaths();
    DrawColliders();
    ShowFrameTime();
}

void WindowDebugOverlay::DrawPaths() {
    engine::Engine::Get().FindObjectsOfType(agents);
    for (const auto* agent : agents)
        agent->DrawTrailPreview(
            [](const Vector3& a, const Vector3& b) { DebugLines::Draw(a, b, pathColor); });
}

void WindowDebugOverlay::DrawColliders() {
    engine::Engine::Get().FindObjectsOfType(colliders);
    // The search can return colliders that are disabled or on inactive objects, so each is tested
    // before it is drawn.
    for (const engine::Collider* collider : colliders)
        if (collider->isActiveAndEnabled()) DrawCollider(*collider);
}

void WindowDebugOverlay::DrawCollider(const engine::Collider& collider) {
    const engine::ColliderShape shape = collider.shape();
    const Color color = collider.isTrigger() ? triggerColor : solidColor;
    // The translation is on the right, so the centre offset is applied in the collider's local
    // space before the object's own transform. The shapes below can then be built around the
    // origin.
    const Matrix4x4 m = collider.transform().localToWorldMatrix() * Matrix4x4::Translate(collider.center());
    switch (shape.kind) {
    case engine::ColliderShape::Kind::Box:
        Box(m, shape.size * 0.5f, color);
        break;
    case engine::ColliderShape::Kind::Sphere:
        Circle(m, {}, Vector3::right(), Vector3::up(), shape.radius, color);
        Circle(m, {}, Vector3::up(), Vector3::forward(), shape.radius, color);
        Circle(m, {}, Vector3::forward(), Vector3::right(), shape.radius, color);
        break;
    case engine::ColliderShape::Kind::Capsule: {
        Vector3 axis, a, b;
        // The direction is an axis index from 0 to 2, and the other two axes follow in cyclic
        // order: direction 1 gives axis y, a = z and b = x. The vectors must start at zero for
        // this to leave unit axes.
        axis[shape.direction] = 1;
        a[(shape.direction + 1) % 3] = 1;
        b[(shape.direction + 2) % 3] = 1;
        // The height includes the round ends: height 2 with radius 0.5 puts the rings 0.5 from the
        // centre. When the height is less than twice the radius, the clamp to 0 makes both rings
        // coincide. Only the rings and four side lines are drawn, not the curved ends.
        const float half = std::max(0.0f, shape.height / 2 - shape.radius);
        for (float end : {-half, half})
            Circle(m, axis * end, a, b, shape.radius, color);
        for (Vector3 side : {a, -a, b, -b})
            DebugLines::Draw(m.MultiplyPoint3x4(side * shape.radius - axis * half),
                             m.MultiplyPoint3x4(side * shape.radius + axis * half), color);
        break;
    }
    case engine::ColliderShape::Kind::Mesh:
        if (!shape.mesh) break;
        // Indices are read in threes, and the bound t + 2 leaves out an incomplete triple at the
        // end. An edge shared by two triangles is drawn twice.
        for (std::size_t t = 0; t + 2 < shape.mesh->triangles.size(); t += 3)
            for (int edge = 0; edge < 3; ++edge) {
                const std::uint32_t from = shape.mesh->triangles[t + static_cast<std::size_t>(edge)];
                const std::uint32_t to = shape.mesh->triangles[t + static_cast<std::size_t>((edge + 1) % 3)];
                // An index beyond the vertex list would read out of bounds, so that edge is left
                // out while the others are still drawn.
                if (from >= shape.mesh->vertices.size() || to >= shape.mesh->vertices.size()) continue;
                DebugLines::Draw(m.MultiplyPoint3x4(shape.mesh->vertices[from]),
                                 m.MultiplyPoint3x4(shape.mesh->vertices[to]), color);
            }
        break;
    }
}

// The slowest frame of every half second, in the title (a title per frame would flood the window
// manager).
void WindowDebugOverlay::ShowFrameTime() {
    slowestFrame = std::max(slowestFrame, engine::Time::unscaledDeltaTime());
    const double now = engine::Time::realtimeSinceStartup();
    // titleShownAt starts at -1, so the first call already shows a title. After frames of 16, 40
    // and 17 ms the title reads 40.0 ms, and the maximum then starts again from 0.
    if (now - titleShownAt < 0.5) return;
    char title[96];
    std::snprintf(title, sizeof title, "Kestrion  [F3] %.1f ms  %d debug lines", slowestFrame * 1000.0,
                  static_cast<int>(DebugLines::Lines().size()));
    SDL_SetWindowTitle(window.handle(), title);
    titleShownAt = now;
    slowestFrame = 0;
}

} // namespace app

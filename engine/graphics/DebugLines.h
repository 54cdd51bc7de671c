#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include <cstdint>
#include <span>

namespace engine {

// One line segment to show for one frame, in world space.
struct DebugLine {
    Vector3 start;
    Vector3 end;
    Color color;
};

// The sink of one-frame debug lines. Lines drawn during a frame stay until the next frame draws its
// first line or asks for the list, so the renderer (with the debug overlay on) and tests see exactly
// the lines of the frame at hand. Holds up to `capacity` lines per frame (more are dropped and
// counted), so drawing never allocates.
class DebugLines {
public:
    static constexpr int capacity = 8192;

    static void Draw(Vector3 start, Vector3 end, Color color);
    // The lines drawn in the current frame, in the order they were drawn.
    static std::span<const DebugLine> Lines();
    // Lines of the current frame that did not fit.
    static int Dropped();
    // Drops every line (tests; the engine reset).
    static void Clear();
};

} // namespace engine

#pragma once
#include "engine/math/Rect.h"

namespace Orvanta::Tools {

// Rectangle helpers (x, y, width, height; xMax = x + width).
class RectExt {
public:
    // In place: a negative width moves x to x + width and keeps its absolute value; the same for y
    // and the height. The covered area stays the same.
    static void FlipNegative(engine::Rect& r);
    // Whether normalised copies of `a` and `b` overlap; the comparisons are strict, so rectangles
    // that only touch do not intersect.
    static bool Intersect(engine::Rect a, engine::Rect b);
};

} // namespace Orvanta::Tools

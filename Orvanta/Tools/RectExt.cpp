/*
 * Normalises rectangles and tests them for overlap on both axes.
 */
#include "Orvanta/Tools/RectExt.h"

namespace Orvanta::Tools {

void RectExt::FlipNegative(engine::Rect& r) {
    if (r.width < 0) {
        // The position moves first, while the width is still negative: x 10 with width -4 becomes
        // x 6 with width 4.
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
}

bool RectExt::Intersect(engine::Rect a, engine::Rect b) {
    FlipNegative(a);
    FlipNegative(b);
    return a.xMin() < b.xMax() && a.xMax() > b.xMin() && a.yMin() < b.yMax() && a.yMax() > b.yMin();
}

} // namespace Orvanta::Tools

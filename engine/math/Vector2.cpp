/*
 * Writes a 2D vector as (x, y) in the stream's current precision.
 */
#include "engine/math/Vector2.h"
#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, Vector2 v) {
    return out << '(' << v.x << ", " << v.y << ')';
}

} // namespace engine

/*
 * Writes a 3D vector as (x, y, z), rounded to the stream's precision.
 */
#include "engine/math/Vector3.h"
#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, Vector3 v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

} // namespace engine

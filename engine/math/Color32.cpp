/*
 * Prints the channels as numbers; without the int casts bytes would print as characters.
 */
#include "engine/math/Color32.h"
#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, Color32 c) {
    return out << "RGBA(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ')';
}

} // namespace engine

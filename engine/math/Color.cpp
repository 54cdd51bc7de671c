/*
 * Converts HSV to RGB by splitting the hue circle into six sectors, and prints colours as text.
 */
#include "engine/math/Color.h"
#include <cmath>
#include <ostream>

namespace engine {

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    float h6 = (h - std::floor(h)) * 6.0f;
    float sectorStart = std::floor(h6);
    float f = h6 - sectorStart;
    // h6 can round up to 6 for hues just below a whole turn; sector 6 is sector 0 with f = 0.
    int sector = static_cast<int>(sectorStart) % 6;
    // p is the low channel, q falls and t rises across a sector. For h = 0.25, s = v = 1: h6 =
    // 1.5, sector 1, f = 0.5, so p = 0, q = 0.5 and the colour is (0.5, 1, 0).
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    Color c;
    switch (sector) {
    case 0:
        c = {v, t, p};
        break;
    case 1:
        c = {q, v, p};
        break;
    case 2:
        c = {p, v, t};
        break;
    case 3:
        c = {p, q, v};
        break;
    case 4:
        c = {t, p, v};
        break;
    default:
        c = {v, p, q};
        break;
    }
    if (!hdr) c = {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b)};
    return c;
}

std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

} // namespace engine

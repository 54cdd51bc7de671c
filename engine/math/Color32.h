#pragma once
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include <cstdint>
#include <iosfwd>

namespace engine {

// An RGBA colour of four bytes (0..255 per channel).
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    // Opaque black.
    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
        : r(r), g(g), b(b), a(a) {}
    // Each channel clamped to 0..1, times 255, rounded to the nearest byte.
    explicit Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

    // Each channel divided by 255.
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    // Per channel from + (to - from) * t rounded to the nearest byte, t clamped to 0..1.
    static Color32 Lerp(Color32 from, Color32 to, float t) {
        t = Mathf::Clamp01(t);
        auto channel = [t](std::uint8_t x, std::uint8_t y) {
            return static_cast<std::uint8_t>(Mathf::RoundToInt(x + (float(y) - float(x)) * t));
        };
        return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
    }

private:
    static std::uint8_t ToByte(float channel) {
        // Written so that NaN maps to 0 instead of reaching the integer conversion.
        float clamped = channel > 0 ? (channel < 1 ? channel : 1.0f) : 0.0f;
        return static_cast<std::uint8_t>(Mathf::RoundToInt(clamped * 255.0f));
    }
};

constexpr bool operator==(Color32 x, Color32 y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(Color32 x, Color32 y) {
    return !(x == y);
}

std::ostream& operator<<(std::ostream& out, Color32 c);

} // namespace engine

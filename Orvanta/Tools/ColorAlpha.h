#pragma once
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include <cstdint>

namespace Orvanta::Tools {

// The alpha setters shared by the image and sprite renderer extensions: anything with color() and
// SetColor(Color).
struct ColorAlpha {
    // r, g and b kept, alpha replaced.
    template <class T> static void Set(T& target, float alpha) {
        target.SetColor(target.color().WithAlpha(alpha));
    }
    // Through the 8-bit form, so r, g and b are also rounded to 8-bit steps.
    template <class T> static void Set(T& target, std::uint8_t alpha) {
        engine::Color32 bytes(target.color());
        bytes.a = alpha;
        target.SetColor(bytes.ToColor());
    }
};

} // namespace Orvanta::Tools

#pragma once
#include <cstdint>

namespace engine {
class Image;
}

namespace Orvanta::Tools {

// Alpha setters for UI images.
class ImageExt {
public:
    // The image's colour keeps r, g and b and takes `alpha`.
    static void SetAlpha(engine::Image& image, float alpha);
    // The colour goes to its 8-bit form (channels clamped to 0..1, times 255, rounded), takes the
    // alpha byte and comes back, so r, g and b are rounded to 8-bit steps too.
    static void SetAlpha(engine::Image& image, std::uint8_t alpha);
};

} // namespace Orvanta::Tools

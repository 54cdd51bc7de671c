#pragma once
#include <cstdint>

namespace engine {
class SpriteRenderer;
}

namespace Orvanta::Tools {

// Alpha setters for 2D sprite renderers, as ImageExt's.
class SpriteRendererExt {
public:
    static void SetAlpha(engine::SpriteRenderer& renderer, float a);
    static void SetColorAlpha(engine::SpriteRenderer& renderer, std::uint8_t a);
};

} // namespace Orvanta::Tools

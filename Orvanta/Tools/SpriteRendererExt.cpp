/*
 * Both setters pass the renderer and the alpha on to ColorAlpha::Set, the alpha keeping its own
 * type, float or std::uint8_t.
 */
#include "Orvanta/Tools/SpriteRendererExt.h"
#include "Orvanta/Tools/ColorAlpha.h"
#include "engine/graphics/SpriteRenderer.h"

namespace Orvanta::Tools {

void SpriteRendererExt::SetAlpha(engine::SpriteRenderer& renderer, float a) {
    ColorAlpha::Set(renderer, a);
}

void SpriteRendererExt::SetColorAlpha(engine::SpriteRenderer& renderer, std::uint8_t a) {
    ColorAlpha::Set(renderer, a);
}

} // namespace Orvanta::Tools

/*
 * Describes the sprite reference as a plain field and the tint through its getter and setter.
 */
#include "engine/graphics/SpriteRenderer.h"
#include "engine/data/Fields.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
    SetTicks(false, false);
}

void SpriteRenderer::Describe(Fields& f) {
    f("sprite", spriteRef);
    f.Property("color", &SpriteRenderer::color, &SpriteRenderer::SetColor);
}

} // namespace engine

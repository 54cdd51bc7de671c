#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A 2D sprite in the scene: the sprite's picture, tinted by `color`, drawn in its object's XY plane
// at its pixel size divided by its pixels per unit, about the sprite's pivot, blended over the
// opaque scene. Without a sprite nothing is drawn.
class SpriteRenderer : public Component {
public:
    SpriteRenderer();

    Sprite* sprite() const { return spriteRef.Get(); }
    void SetSprite(Sprite* value) { spriteRef = value; }
    Color color() const { return colorValue; }
    void SetColor(Color value) { colorValue = value; }

    void Describe(Fields& f) override;

private:
    Ref<Sprite> spriteRef;
    Color colorValue = Color::white();
};

} // namespace engine

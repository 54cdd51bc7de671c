#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class LayoutRect;
class RichLabel;

// Ready-made tweens of UI values, from their value when the tween starts (see Tween). Each is linked
// to the component it animates, so destroying that component ends the tween quietly.
class UiTween {
public:
    // A layout rectangle's anchored position (not snapped to whole units).
    static Tween AnchorPos(LayoutRect& rect, Vector2 to, float duration);
    static Tween AnchorPosX(LayoutRect& rect, float to, float duration);
    static Tween AnchorPosY(LayoutRect& rect, float to, float duration);
    // A canvas group's alpha.
    static Tween Fade(CanvasGroup& group, float to, float duration);
    // An image's or text's colour, or only its alpha.
    static Tween Color(Graphic& graphic, engine::Color to, float duration);
    static Tween Fade(Graphic& graphic, float to, float duration);
    // An image's fill amount (0..1).
    static Tween FillAmount(Image& image, float to, float duration);
};

} // namespace engine

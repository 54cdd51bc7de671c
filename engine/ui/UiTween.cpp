/*
 * Builds each tween from a getter, a setter, an end value and a duration, with the animated
 * component passed first as the tween's link. The lambdas hold that component as a raw pointer, so
 * they may run only while it lives, which is what the link is for.
 */
#include "engine/ui/UiTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"

namespace engine {
namespace {

// Each write reads the whole position back and replaces one component, so an X and a Y tween can
// run on the same rectangle without undoing each other.
Tween AnchorPosAxis(LayoutRect& rect, int axis, float to, float duration) {
    LayoutRect* r = &rect;
    return Tween::Float(
        r, [r, axis] { return r->anchoredPosition()[axis]; },
        [r, axis](float v) {
            Vector2 p = r->anchoredPosition();
            p[axis] = v;
            r->SetAnchoredPosition(p);
        },
        to, duration);
}

} // namespace

Tween UiTween::AnchorPos(LayoutRect& rect, Vector2 to, float duration) {
    LayoutRect* r = &rect;
    return Tween::To(
        r, [r] { return r->anchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); }, to,
        duration);
}

Tween UiTween::AnchorPosX(LayoutRect& rect, float to, float duration) {
    return AnchorPosAxis(rect, 0, to, duration);
}

Tween UiTween::AnchorPosY(LayoutRect& rect, float to, float duration) {
    return AnchorPosAxis(rect, 1, to, duration);
}

Tween UiTween::Fade(CanvasGroup& group, float to, float duration) {
    CanvasGroup* g = &group;
    return Tween::Float(
        g, [g] { return g->alpha(); }, [g](float v) { g->SetAlpha(v); }, to, duration);
}

// The type is written engine::Color because inside UiTween the plain name means this method.
Tween UiTween::Color(Graphic& graphic, engine::Color to, float duration) {
    Graphic* g = &graphic;
    return Tween::To(
        g, [g] { return g->color(); }, [g](engine::Color c) { g->SetColor(c); }, to, duration);
}

// Takes the current colour afresh at each write, so red, green and blue changed meanwhile are
// kept.
Tween UiTween::Fade(Graphic& graphic, float to, float duration) {
    Graphic* g = &graphic;
    return Tween::Float(
        g, [g] { return g->color().a; }, [g](float a) { g->SetColor(g->color().WithAlpha(a)); }, to,
        duration);
}

Tween UiTween::FillAmount(Image& image, float to, float duration) {
    Image* i = &image;
    return Tween::Float(
        i, [i] { return i->fillAmount(); }, [i](float v) { i->SetFillAmount(v); }, to, duration);
}

} // namespace engine

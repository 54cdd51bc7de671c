/*
 * Checks the alpha setters for UI images and sprite renderers, each in a float and a byte form, by
 * setting a start colour and reading the whole colour back.
 */
#include "Orvanta/Tools/ImageExt.h"
#include "Orvanta/Tools/SpriteRendererExt.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/testing/World.h"
#include "engine/ui/Image.h"
#include <gtest/gtest.h>

using engine::Color;
using namespace Orvanta::Tools;

namespace {

// The float setters keep r, g, b exactly; the byte setters round every channel to 8-bit steps
// (and clamp channels outside 0..1).
TEST(ColorAlpha, FloatSettersKeepTheColourAndByteSettersRoundIt) {
    engine::testing::World world;
    engine::SceneObject* object = world.CreateObject("Ui", nullptr, true);
    auto& image = object->AddComponent<engine::Image>();
    auto& sprite = world.CreateObject("Sprite")->AddComponent<engine::SpriteRenderer>();
    // 1.5 and -0.2 show whether a setter clamps, and 0.301 is no multiple of 1/255, so rounding
    // shows as well.
    const Color start(0.301f, 1.5f, -0.2f, 0.9f);

    image.SetColor(start);
    ImageExt::SetAlpha(image, 0.25f);
    EXPECT_EQ(image.color(), Color(0.301f, 1.5f, -0.2f, 0.25f));
    sprite.SetColor(start);
    SpriteRendererExt::SetAlpha(sprite, 0.25f);
    EXPECT_EQ(sprite.color(), Color(0.301f, 1.5f, -0.2f, 0.25f));

    const Color rounded(77 / 255.0f, 1, 0, 128 / 255.0f); // 0.301 × 255 = 76.8 → 77
    // The start colour is set again because the float setter has already changed its alpha to
    // 0.25.
    image.SetColor(start);
    // The explicit byte type selects the 8-bit form, where 128 means 128 / 255, about 0.502.
    ImageExt::SetAlpha(image, std::uint8_t{128});
    EXPECT_EQ(image.color(), rounded);
    sprite.SetColor(start);
    SpriteRendererExt::SetColorAlpha(sprite, std::uint8_t{128});
    EXPECT_EQ(sprite.color(), rounded);
}

} // namespace

/*
 * Checks the shape an image draws for its fill settings, and the loading of sprites from PNG
 * files. The fill tests use bare images with no scene or canvas, while the sprite tests point the
 * resource root at the test data and unload everything afterwards.
 */
#include "UiTestSupport.h"
#include "engine/data/Resources.h"
#include "engine/ui/Sprite.h"
#include <string>

using namespace engine;

namespace {

// Writes the fill polygon as text with two decimals, so a whole shape compares as one string and a
// failure prints readable points. No points give an empty string. The points are fractions of the
// rectangle, with (0, 0) at the bottom left.
std::string Polygon(const Image& image) {
    // Sized by the image's own limit, since GetFillPolygon is given no array length.
    Vector2 points[Image::maxFillPoints];
    const int n = image.GetFillPolygon(points);
    std::string out;
    char buffer[32];
    for (int i = 0; i < n; ++i) {
        std::snprintf(buffer, sizeof buffer, "%s(%.2f,%.2f)", i ? " " : "", points[i].x, points[i].y);
        out += buffer;
    }
    return out;
}

// The expected points run counter-clockwise whichever way the fill turns. A partial radial fill
// starts with the centre: a quarter clockwise from the top sweeps from (0.5, 1) to (1, 0.5), which
// gives the top-right square. A full one is the plain rectangle without the centre point.
TEST(ImageTest, FillPolygons) {
    const struct {
        const char* name;
        ImageType type;
        FillMethod method;
        // Its meaning depends on the method: 1 is the right edge for horizontal and the top for
        // vertical, while radial fills here use 0 for the bottom and 2 for the top.
        int origin;
        bool clockwise;
        float amount;
        const char* polygon;
    } cases[] = {
        {"simple ignores the amount", ImageType::Simple, FillMethod::Horizontal, 0, true, 0.3f,
         "(0.00,0.00) (1.00,0.00) (1.00,1.00) (0.00,1.00)"},
        {"horizontal from the left", ImageType::Filled, FillMethod::Horizontal, 0, true, 0.3f,
         "(0.00,0.00) (0.30,0.00) (0.30,1.00) (0.00,1.00)"},
        {"horizontal from the right", ImageType::Filled, FillMethod::Horizontal, 1, true, 0.25f,
         "(0.75,0.00) (1.00,0.00) (1.00,1.00) (0.75,1.00)"},
        {"vertical from the top", ImageType::Filled, FillMethod::Vertical, 1, true, 0.4f,
         "(0.00,0.60) (1.00,0.60) (1.00,1.00) (0.00,1.00)"},
        {"empty", ImageType::Filled, FillMethod::Vertical, 0, true, 0, ""},
        {"radial quarter clockwise from the top", ImageType::Filled, FillMethod::Radial360, 2, true, 0.25f,
         "(0.50,0.50) (1.00,0.50) (1.00,1.00) (0.50,1.00)"},
        {"radial eighth counter-clockwise from the bottom", ImageType::Filled, FillMethod::Radial360, 0,
         false, 0.125f, "(0.50,0.50) (0.50,0.00) (1.00,0.00)"},
        {"radial three quarters clockwise from the bottom", ImageType::Filled, FillMethod::Radial360, 0, true,
         0.75f, "(0.50,0.50) (1.00,0.50) (1.00,1.00) (0.00,1.00) (0.00,0.00) (0.50,0.00)"},
        {"radial full", ImageType::Filled, FillMethod::Radial360, 0, true, 1,
         "(0.00,0.00) (1.00,0.00) (1.00,1.00) (0.00,1.00)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new image for each case, so no setting carries over from the one before.
        Image image;
        image.SetType(c.type);
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        EXPECT_EQ(Polygon(image), c.polygon);
    }
}

TEST(ImageTest, FillAmountIsClamped) {
    Image image;
    image.SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1);
    image.SetFillAmount(-2);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0);
}

class SpriteTest : public uitest::UiTest {
protected:
    SpriteTest() { Resources::SetRoot(KESTRION_TEST_DATA_DIR "/ui"); }
    // Empties the resource cache, so the next test reads its files anew.
    ~SpriteTest() override { Resources::UnloadAll(); }
};

TEST_F(SpriteTest, PngFilesLoadAsSpritesWithTheirSize) {
    Sprite* sprite = Resources::Load<Sprite>("Sprites/Marker");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width, 6);
    EXPECT_EQ(sprite->height, 4);
    EXPECT_EQ(sprite->texture, "Sprites/Marker");
    // The same pointer, not just an equal sprite.
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/Marker"), sprite); // cached

    Canvas& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage(canvas.sceneObject(), "Image", {0, 0}, {100, 100});
    image.SetSprite(sprite);
    // Replaces the 100 × 100 given above by the sprite's own pixel size.
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform()->sizeDelta(), Vector2(6, 4));
}

// Both failures return null and differ in the error text. The damaged file is named with its
// extension and the reason.
TEST_F(SpriteTest, DamagedOrMissingPngIsAClearError) {
    DataErrors errors;
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/Broken", &errors), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().ToString().find("Sprites/Broken.png"), std::string::npos)
        << errors.back().ToString();
    EXPECT_NE(errors.back().ToString().find("not a readable image"), std::string::npos);
    // Without this the second check for an error could pass on the message of the first load.
    errors.clear();
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/Nowhere", &errors), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().ToString().find("Sprites/Nowhere"), std::string::npos);
}

} // namespace

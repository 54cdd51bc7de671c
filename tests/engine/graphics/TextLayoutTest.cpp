/*
 * Lays out short strings with the default font and checks line counts, glyph counts and where the
 * glyph corners land. Most tests go through Lay, which rebuilds the fixture's one layout, and
 * Bounds, which reduces its glyphs to a rectangle. The others ask the font which characters it can
 * draw, which atlas serves a size and what replaces a missing font. Fonts are unloaded before and
 * after each test, so nothing cached carries over.
 */
#include "engine/graphics/TextLayout.h"
#include "engine/data/Resources.h"
#include "engine/graphics/Font.h"
#include "engine/testing/World.h"
#include <algorithm>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    TextLayoutTest() {
        Resources::SetRoot(KESTRION_ASSETS_DIR);
        Font::UnloadAll();
    }
    ~TextLayoutTest() override { Font::UnloadAll(); }

    // The result refers to the shared `layout`, so the next call changes what an earlier reference
    // shows. Anything needed for longer has to be copied first, as oneLineWidth and question are.
    const TextLayout& Lay(std::string_view text, Rect rect, TextAnchor alignment = TextAnchor::UpperLeft,
                          float size = 20) {
        TextSpan span{text};
        TextLayout::Settings settings;
        settings.fontSize = size;
        settings.rect = rect;
        settings.alignment = alignment;
        layout.Build({&span, 1}, settings);
        return layout;
    }

    static Rect Bounds(const TextLayout& layout) {
        // Starts inside out, so the first corner sets all four limits. With no glyphs the
        // rectangle stays inverted, so callers need text that draws something.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const PlacedGlyph& g : layout.glyphs())
            for (Vector2 c : g.corners) {
                x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
                x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
            }
        return Rect::MinMaxRect(x0, y0, x1, y1);
    }

    engine::testing::World world;
    TextLayout layout;
};

TEST_F(TextLayoutTest, OneLineSitsInsideTheTopLeftOfItsRectangle) {
    const TextLayout& l = Lay("Hello", {0, 0, 500, 100});
    EXPECT_EQ(l.glyphs().size(), 5u);
    EXPECT_EQ(l.lineCount(), 1);
    // The y axis points up: the top of the rectangle is 100, so the first line has its upper edge
    // just below that.
    const Rect b = Bounds(l);
    EXPECT_GE(b.xMin(), 0);
    EXPECT_LT(b.xMin(), 4);
    EXPECT_LE(b.yMax(), 100);
    EXPECT_GT(b.yMax(), 80);
    EXPECT_GT(l.size().x, 30);
    EXPECT_LT(l.size().x, 80);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksAtNewlines) {
    const float oneLineWidth = Lay("one two three", {0, 0, 1000, 100}).size().x;
    EXPECT_EQ(Lay("one two three", {0, 0, 1000, 100}).lineCount(), 1);
    // Narrower than "one two": every word on a line of its own, with no glyph for the spaces.
    const TextLayout& wrapped = Lay("one two three", {0, 0, oneLineWidth * 0.4f, 100});
    EXPECT_EQ(wrapped.lineCount(), 3);
    // Only letters are placed: 3 + 3 + 5 = 11.
    EXPECT_EQ(wrapped.glyphs().size(), 11u);
    // The newline at the end opens a third line, though nothing stands on it.
    EXPECT_EQ(Lay("a\nb\n", {0, 0, 1000, 100}).lineCount(), 3);
    // A word wider than the line breaks between characters rather than leaving it.
    const TextLayout& longWord = Lay("abcdefghij", {0, 0, 40, 100});
    EXPECT_GT(longWord.lineCount(), 1);
    // The limit is 40, with 1 unit of tolerance for the glyphs' edges.
    EXPECT_LE(Bounds(longWord).xMax(), 41);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlock) {
    const Rect rect{100, 200, 400, 300};
    // Bounds returns a copy, so this rectangle outlives the next Lay.
    const Rect centred = Bounds(Lay("Play", rect, TextAnchor::MiddleCenter, 40));
    EXPECT_NEAR(centred.center().x, rect.center().x, 3);
    // Bounds measures the glyph quads and not the height of the line, hence the wider tolerance
    // than for x.
    EXPECT_NEAR(centred.center().y, rect.center().y, 8);
    const Rect lowerRight = Bounds(Lay("Play", rect, TextAnchor::LowerRight, 40));
    EXPECT_NEAR(lowerRight.xMax(), rect.xMax(), 4);
    EXPECT_GE(lowerRight.yMin(), rect.yMin() - 1);
    EXPECT_LT(lowerRight.yMin(), rect.yMin() + 15);
}

TEST_F(TextLayoutTest, UnknownCharactersShowAsQuestionMarksAndBoldItalicChangeTheGlyphs) {
    // These three bytes are one character in UTF-8, so one glyph is expected, not three.
    EXPECT_EQ(Lay("\xE2\x98\x83", {0, 0, 100, 100}).glyphs().size(), 1u); // a snowman, not in the atlas
    // Copied by value, because the next Lay rebuilds the list this glyph sits in.
    const PlacedGlyph question = Lay("?", {0, 0, 100, 100}).glyphs()[0];
    EXPECT_EQ(Lay("\xE2\x98\x83", {0, 0, 100, 100}).glyphs()[0].uvMin, question.uvMin);

    // After the text come the bold flag, the italic flag and the colour.
    TextSpan spans[] = {{"A"}, {"A", true}, {"A", false, true, Color::red()}};
    TextLayout::Settings settings;
    settings.rect = {0, 0, 500, 100};
    layout.Build(spans, settings);
    ASSERT_EQ(layout.glyphs().size(), 3u);
    const PlacedGlyph& regular = layout.glyphs()[0];
    // Bold has an atlas of its own, while italic takes the regular atlas and slants the corners.
    EXPECT_NE(layout.glyphs()[1].atlas, regular.atlas);
    const PlacedGlyph& italic = layout.glyphs()[2];
    EXPECT_EQ(italic.atlas, regular.atlas);
    EXPECT_EQ(italic.color, Color::red());
    // Italics lean right: the top edge is shifted against the bottom edge.
    EXPECT_GT(italic.corners[1].x - italic.corners[0].x, 0.5f);
    // Corners 0 and 1 end the same upright side, so without a slant they share one x.
    EXPECT_FLOAT_EQ(regular.corners[1].x, regular.corners[0].x);
}

TEST_F(TextLayoutTest, CanDrawNeedsTheFontsGlyphAndARangeOfTheAtlas) {
    const Font* font = Font::Get("");
    ASSERT_NE(font, nullptr);
    for (char32_t c : {U'A', U'ß', U'ğ', U'Я', U'ё', U'—', U'€'})
        EXPECT_TRUE(font->CanDraw(c)) << static_cast<unsigned>(c);
    // A symbol, a Chinese character, the first code point after the Cyrillic block and a control
    // character: all must be refused.
    for (char32_t c : {U'\u2708', U'\u4E00', U'\u0500', U'\u0001'})
        EXPECT_FALSE(font->CanDraw(c)) << static_cast<unsigned>(c);
}

TEST_F(TextLayoutTest, NearbySizesShareOneAtlas) {
    Font* font = Font::Get("");
    ASSERT_NE(font, nullptr);
    // Compares addresses, so both sizes must get the very same atlas. Each is rounded up to 24.
    EXPECT_EQ(&font->AtlasFor(21), &font->AtlasFor(23.5f));
    EXPECT_EQ(font->AtlasFor(21).pixelSize, 24);
    // 96 is the largest atlas, and sizes beyond it use that one too.
    EXPECT_EQ(font->AtlasFor(500).pixelSize, 96);
    EXPECT_NE(font->AtlasFor(96).Find('W'), nullptr);
    EXPECT_NE(font->AtlasFor(96).Find(0x416), nullptr); // Cyrillic Zhe
}

TEST_F(TextLayoutTest, MissingFontFallsBackToTheDefaultWithOneError) {
    EXPECT_EQ(Font::Get("Fonts/NoSuchFont"), Font::Get(""));
    // Asks again for the missing font, so the count of 1 below shows that the error is not
    // repeated on each request.
    Font::Get("Fonts/NoSuchFont");
    EXPECT_EQ(world.Log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "Fonts/NoSuchFont"));
}

} // namespace

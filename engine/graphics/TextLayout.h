#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class Font;
class GlyphAtlas;
struct Glyph;

// A stretch of UTF-8 text in one style.
struct TextSpan {
    std::string_view text;
    bool bold = false;
    bool italic = false;
    Color color = Color::white();
};

// One character to draw: a quad in the rectangle's local units (corners bottom-left, top-left,
// top-right, bottom-right; italics lean), cut from `atlas` between uvMin (the glyph's top-left)
// and uvMax (its bottom-right).
struct PlacedGlyph {
    Vector2 corners[4];
    Vector2 uvMin;
    Vector2 uvMax;
    Color color;
    const GlyphAtlas* atlas = nullptr;
};

// Places text in a rectangle: lines break at '\n' and, when wrapping, at the last space before the
// width is exceeded (a word wider than the whole line breaks between characters); lines are aligned
// as `alignment` says; text taller than the rectangle overflows it. Characters the font lacks show
// as '?'. The buffers are kept, so laying out text again allocates nothing once they have grown.
class TextLayout {
public:
    struct Settings {
        std::string_view font;   // resource path; empty for the default font
        float fontSize = 14;     // in the rectangle's units
        float pixelsPerUnit = 1; // screen pixels per unit, to pick a sharp atlas
        Rect rect;               // the rectangle, in its local units (y up)
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
    };

    // Lays out `spans` one after another. Without a loadable font nothing is placed.
    void Build(std::span<const TextSpan> spans, const Settings& settings);

    const std::vector<PlacedGlyph>& glyphs() const { return placed; }
    int lineCount() const { return static_cast<int>(lines.size()); }
    // Width of the widest line and height of all lines, in units.
    Vector2 size() const { return extent; }

private:
    struct Item {
        char32_t codepoint;
        const Glyph* glyph;
        const GlyphAtlas* atlas;
        float advance;
        float scale; // units per atlas pixel
        int span;
    };
    struct Line {
        std::size_t begin;
        std::size_t end;
        float width;
    };

    void Measure(std::span<const TextSpan> spans, const Settings& settings);
    void BreakLines(const Settings& settings);

    std::vector<Item> items;
    std::vector<Line> lines;
    std::vector<PlacedGlyph> placed;
    Vector2 extent;
};

} // namespace engine

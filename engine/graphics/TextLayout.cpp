/*
 * Turns styled text spans into positioned glyph quads inside a rectangle. Build() drives three
 * passes: Measure flattens the spans into items with advances, BreakLines cuts the items into
 * index ranges, and Build itself aligns the lines and fills placed. Items keep span indices and
 * pointers to glyphs and atlases, so the spans, fonts and atlases must stay put while a build
 * runs. The y axis points up, so the baseline falls from line to line.
 */
#include "engine/graphics/TextLayout.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Utf8.h"
#include <algorithm>

namespace engine {
namespace {

// Sideways shift per unit of height above the baseline: a corner 10 units up moves 2 to the right,
// one below the baseline moves left.
constexpr float italicLean = 0.2f;

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0xA0;
}

} // namespace

void TextLayout::Measure(std::span<const TextSpan> spans, const Settings& settings) {
    items.clear();
    // The floor of 1 keeps a zero or negative size from reaching the atlas lookup.
    const float pixelSize = std::max(settings.fontSize * settings.pixelsPerUnit, 1.0f);
    char32_t previous = 0;
    const Font* previousFont = nullptr;
    for (std::size_t s = 0; s < spans.size(); ++s) {
        Font* font = Font::Get(settings.font, spans[s].bold);
        if (!font) continue;
        const GlyphAtlas& atlas = font->AtlasFor(pixelSize);
        // Converts atlas pixels to layout units using the atlas's own size: font size 16 with a 32
        // pixel atlas gives 0.5.
        const float scale = settings.fontSize / static_cast<float>(atlas.pixelSize);
        const std::string_view text = spans[s].text;
        for (std::size_t at = 0; at < text.size();) {
            char32_t c = NextCodepoint(text, at);
            // Dropping the carriage return makes a CR LF pair count as a single line break.
            if (c == '\r') continue;
            if (c == '\t') c = ' ';
            const Glyph* glyph = c == '\n' ? nullptr : atlas.Find(c);
            // Characters the atlas lacks become '?'. If that is missing as well, the item keeps a
            // null glyph, which Build does not draw.
            if (!glyph && c != '\n') {
                c = '?';
                glyph = atlas.Find(c);
            }
            float advance = glyph ? glyph->advance * scale : 0;
            if (previous && previousFont == font && c != '\n')
                advance += font->Kerning(previous, c, settings.fontSize);
            items.push_back({c, glyph, &atlas, advance, scale, static_cast<int>(s)});
            previous = c == '\n' ? 0 : c;
            previousFont = font;
        }
    }
}

void TextLayout::BreakLines(const Settings& settings) {
    lines.clear();
    // Trailing spaces count neither in the range nor in the width, so they do not shift centred or
    // right-aligned lines.
    auto push = [this](std::size_t begin, std::size_t end) {
        while (end > begin && IsSpace(items[end - 1].codepoint))
            --end;
        float width = 0;
        for (std::size_t i = begin; i < end; ++i)
            width += items[i].advance;
        lines.push_back({begin, end, width});
    };
    std::size_t begin = 0;
    std::size_t lastSpace = SIZE_MAX;
    float width = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.codepoint == '\n') {
            push(begin, i);
            begin = i + 1;
            width = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        // Spaces may run past the edge without wrapping, and i > begin leaves at least one
        // character on a line in a very narrow rectangle. With advances of 10 and a width of 45,
        // "ab cd" overflows at d: "ab" is pushed, begin moves to c, and width restarts at 10
        // before d is added.
        if (settings.wrap && !IsSpace(item.codepoint) && i > begin &&
            width + item.advance > settings.rect.width) {
            // Break after the last space, or before this character when the word fills the line.
            const std::size_t next = lastSpace != SIZE_MAX ? lastSpace + 1 : i;
            push(begin, lastSpace != SIZE_MAX ? lastSpace : i);
            begin = next;
            width = 0;
            for (std::size_t j = begin; j < i; ++j)
                width += items[j].advance;
            lastSpace = SIZE_MAX;
        }
        if (IsSpace(item.codepoint)) lastSpace = i;
        width += item.advance;
    }
    // Runs even without items, so there is at least one line and lines.size() - 1 in Build cannot
    // wrap around.
    push(begin, items.size());
}

void TextLayout::Build(std::span<const TextSpan> spans, const Settings& settings) {
    placed.clear();
    lines.clear();
    extent = {};
    // The regular font sets the line metrics for bold spans too; without it the layout stays
    // empty.
    Font* font = Font::Get(settings.font, false);
    if (!font) return;
    Measure(spans, settings);
    BreakLines(settings);

    const float size = settings.fontSize;
    const float ascent = font->Ascent(size);
    const float lineHeight = font->LineHeight(size);
    // Line height counts only between baselines: ascent 12, descent 4, line height 20 and three
    // lines give 12 + 4 + 40 = 56.
    const float blockHeight =
        ascent + font->Descent(size) + lineHeight * static_cast<float>(lines.size() - 1);
    float widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, line.width);
    extent = {widest, blockHeight};

    const Rect& r = settings.rect;
    // Alignment values run row by row from the top left, so 5 means column 2 (right) and row 1
    // (middle).
    const int column = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    const float top = row == 0   ? r.yMax()
                      : row == 1 ? r.center().y + blockHeight * 0.5f
                                 : r.yMin() + blockHeight;
    float baseline = top - ascent;
    for (const Line& line : lines) {
        float pen = column == 0   ? r.xMin()
                    : column == 1 ? r.center().x - line.width * 0.5f
                                  : r.xMax() - line.width;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& item = items[i];
            const Glyph* g = item.glyph;
            // Glyphs without area, such as a blank, get no quad, but the pen still advances past
            // them.
            if (g && g->x1 > g->x0 && g->y1 > g->y0) {
                const TextSpan& span = spans[static_cast<std::size_t>(item.span)];
                const float left = pen + g->x0 * item.scale, right = pen + g->x1 * item.scale;
                // Glyph y runs downward from the baseline: y0 = -20 at scale 0.5 puts the upper
                // edge 10 above it.
                const float upper = baseline - g->y0 * item.scale, lower = baseline - g->y1 * item.scale;
                const float lean = span.italic ? italicLean : 0;
                PlacedGlyph p;
                p.corners[0] = {left + (lower - baseline) * lean, lower};
                p.corners[1] = {left + (upper - baseline) * lean, upper};
                p.corners[2] = {right + (upper - baseline) * lean, upper};
                p.corners[3] = {right + (lower - baseline) * lean, lower};
                p.uvMin = {g->u0, g->v0};
                p.uvMax = {g->u1, g->v1};
                p.color = span.color;
                p.atlas = item.atlas;
                placed.push_back(p);
            }
            pen += item.advance;
        }
        baseline -= lineHeight;
    }
}

} // namespace engine

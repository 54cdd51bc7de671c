#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Where one character's picture sits in an atlas and how it stands on the line, in the atlas's
// pixel size: the quad runs from (x0, y0) to (x1, y1) relative to the pen on the baseline, y
// growing downward; advance moves the pen.
struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0; // texture coordinates, v = 0 at the atlas's first row
    float advance = 0;
};

// The characters of one font rasterised at one pixel size into a single-channel coverage bitmap
// (row 0 first; the GPU copy uses it as alpha).
class GlyphAtlas {
public:
    int pixelSize = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;

    // The glyph of `codepoint`, or nullptr when the atlas does not hold it.
    const Glyph* Find(char32_t codepoint) const;

    // The characters every atlas holds: Basic Latin, Latin-1, Latin Extended-A, basic Cyrillic and
    // common punctuation (dashes, quotes, bullet, ellipsis, euro).
    struct Range {
        char32_t first;
        int count;
    };
    static const std::vector<Range>& ranges();

    std::vector<Glyph> glyphs; // in the order of ranges(), range after range
};

} // namespace engine

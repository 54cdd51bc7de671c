/*
 * Lists the character ranges and finds a glyph by its place in them; Font::Bake fills glyphs in
 * the same order, so both must follow ranges().
 */
#include "engine/graphics/GlyphAtlas.h"

namespace engine {

const std::vector<GlyphAtlas::Range>& GlyphAtlas::ranges() {
    static const std::vector<Range> list = {
        {0x20, 0x7F - 0x20},       {0xA0, 0x180 - 0xA0}, {0x400, 0x460 - 0x400},
        {0x2010, 0x2027 - 0x2010}, {0x20AC, 1},
    };
    return list;
}

const Glyph* GlyphAtlas::Find(char32_t codepoint) const {
    std::size_t base = 0;
    for (const Range& range : ranges()) {
        if (codepoint >= range.first && codepoint < range.first + static_cast<char32_t>(range.count)) {
            // For U+00A1 the first range adds 0x7F - 0x20 = 95, so the index is 95 + 1 = 96.
            const std::size_t index = base + (codepoint - range.first);
            return index < glyphs.size() ? &glyphs[index] : nullptr;
        }
        base += static_cast<std::size_t>(range.count);
    }
    return nullptr;
}

} // namespace engine

#pragma once
#include "engine/graphics/GlyphAtlas.h"
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A TrueType font: line metrics, kerning and glyph atlases baked on first use at a few fixed pixel
// sizes (texts of other sizes scale the nearest larger atlas), so animated sizes never bake more.
class Font {
public:
    ~Font();

    // The font in `file`; nullptr with `error` set when it cannot be read.
    static std::unique_ptr<Font> LoadFile(const std::string& file, std::string& error);
    // The font at resource path `path` ("Fonts/DejaVuSans", a .ttf under the asset root; empty: the
    // default font, Fonts/DejaVuSans), cached. `bold` takes "<path>-Bold" when it exists. A missing
    // font is logged once and the default one is used; nullptr only when that is missing too.
    static Font* Get(std::string_view path, bool bold = false);
    static constexpr std::string_view defaultPath = "Fonts/DejaVuSans";
    // Forgets the cached fonts (tests; the asset root changed).
    static void UnloadAll();
    // Grows with every UnloadAll, so GPU copies of atlases know to drop theirs.
    static std::uint64_t generation();

    // Line metrics at `pixelSize`: ascent above the baseline and descent below it (both positive),
    // and the distance from one baseline to the next.
    float Ascent(float pixelSize) const { return ascent * Scale(pixelSize); }
    float Descent(float pixelSize) const { return descent * Scale(pixelSize); }
    float LineHeight(float pixelSize) const { return (ascent + descent + lineGap) * Scale(pixelSize); }
    // True when the font has a glyph for `codepoint` and the atlases hold it, so text draws it (a
    // character that fails either shows as '?').
    bool CanDraw(char32_t codepoint) const;
    // Extra advance between `left` and `right` at `pixelSize` (usually negative or 0).
    float Kerning(char32_t left, char32_t right, float pixelSize) const;

    // The atlas to draw text of `pixelSize` from: the smallest baked size at least as large
    // (the largest one above its size).
    const GlyphAtlas& AtlasFor(float pixelSize);
    // The baked sizes.
    static constexpr int atlasSizes[] = {12, 16, 20, 24, 32, 40, 48, 64, 80, 96};

private:
    Font() = default;
    float Scale(float pixelSize) const;
    std::unique_ptr<GlyphAtlas> Bake(int pixelSize) const;

    struct Data;
    std::vector<unsigned char> fileBytes;
    std::unique_ptr<Data> data;
    float ascent = 0, descent = 0, lineGap = 0; // font units
    std::vector<std::unique_ptr<GlyphAtlas>> atlases;
};

} // namespace engine

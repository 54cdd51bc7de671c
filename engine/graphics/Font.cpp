/*
 * Loads TrueType files with stb_truetype, remembers them by path and bakes their glyphs into
 * atlases. Font::Get looks in a short list of earlier answers, then in the path cache behind
 * LoadCached, which reads the file on a miss. The cache owns the fonts; UnloadAll destroys them
 * and raises the generation, which makes Get drop its raw pointers. AtlasFor picks a fixed size
 * and calls Bake the first time that size is wanted.
 */
#include "engine/graphics/Font.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <stb_truetype.h>

namespace engine {

struct Font::Data {
    stbtt_fontinfo info;
};

namespace {

struct CachedFont {
    std::unique_ptr<Font> font; // null when the file could not be loaded
};

std::map<std::string, CachedFont, std::less<>>& Cache() {
    static std::map<std::string, CachedFont, std::less<>> cache;
    return cache;
}

// A failed load is cached as null too, so a missing file is searched for and logged once, not on
// each request.
Font* LoadCached(const std::string& path, bool logMissing) {
    auto& cache = Cache();
    if (auto found = cache.find(path); found != cache.end()) return found->second.font.get();
    std::string file;
    std::string error;
    std::unique_ptr<Font> font;
    if (Resources::FindFile(path, {".ttf"}, file, error)) font = Font::LoadFile(file, error);
    if (!font && logMissing) Log::Error("font " + path + ": " + error);
    Font* result = font.get();
    cache[path].font = std::move(font);
    // The pointer stays good after the move because the map entry now owns the same object, until
    // UnloadAll clears it.
    return result;
}

} // namespace

// Defined here because destroying the unique_ptr needs the complete Data type, which the header
// only declares.
Font::~Font() = default;

namespace {
std::uint64_t& Generation() {
    // Starts above the 0 that Get begins with, so the first Get always syncs its list.
    static std::uint64_t value = 1;
    return value;
}
} // namespace

std::unique_ptr<Font> Font::LoadFile(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot be opened";
        return nullptr;
    }
    auto font = std::unique_ptr<Font>(new Font());
    font->fileBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font->data = std::make_unique<Data>();
    // stb_truetype keeps this pointer instead of copying the file, so fileBytes must stay
    // unchanged for as long as the font lives.
    const unsigned char* bytes = font->fileBytes.data();
    const int offset = font->fileBytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(bytes, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&font->data->info, bytes, offset)) {
        error = file + ": not a TrueType font";
        return nullptr;
    }
    int a = 0, d = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->data->info, &a, &d, &gap);
    font->ascent = static_cast<float>(a);
    // The library gives the descent as a negative number below the baseline; it is stored
    // positive.
    font->descent = static_cast<float>(-d);
    font->lineGap = static_cast<float>(gap);
    return font;
}

Font* Font::Get(std::string_view path, bool bold) {
    // Answers seen before come from a small list compared as views, so drawing text allocates nothing.
    struct Answer {
        std::string path;
        bool bold;
        Font* font;
    };
    static std::vector<Answer> answers;
    static std::uint64_t answersGeneration = 0;
    // After UnloadAll the listed pointers refer to destroyed fonts, so the list must be emptied
    // before it is searched.
    if (answersGeneration != Generation()) {
        answers.clear();
        answersGeneration = Generation();
    }
    for (const Answer& answer : answers)
        if (answer.bold == bold && answer.path == path) return answer.font;

    const std::string regular(path.empty() ? defaultPath : path);
    // A missing bold file is not logged, since the regular font simply takes its place.
    Font* font = bold ? LoadCached(regular + "-Bold", false) : nullptr;
    if (!font) font = LoadCached(regular, true);
    if (!font && regular != defaultPath) font = LoadCached(std::string(defaultPath), true);
    // Stored under the path and weight asked for, not the font found, so fallbacks and a null
    // result are answered quickly too.
    answers.push_back({std::string(path), bold, font});
    return font;
}

void Font::UnloadAll() {
    Cache().clear();
    ++Generation();
}

std::uint64_t Font::generation() {
    return Generation();
}

float Font::Scale(float pixelSize) const {
    // Pixels per font unit, chosen so that ascent plus descent spans pixelSize: with 1900 and 500
    // units, size 24 gives 24 / 2400 = 0.01 and an ascent of 19 pixels.
    return stbtt_ScaleForPixelHeight(&data->info, pixelSize);
}

bool Font::CanDraw(char32_t codepoint) const {
    bool inAtlas = false;
    for (const GlyphAtlas::Range& range : GlyphAtlas::ranges())
        inAtlas |= codepoint >= range.first && codepoint < range.first + static_cast<char32_t>(range.count);
    // Glyph index 0 is the font's missing-glyph entry.
    return inAtlas && stbtt_FindGlyphIndex(&data->info, static_cast<int>(codepoint)) != 0;
}

float Font::Kerning(char32_t left, char32_t right, float pixelSize) const {
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&data->info, static_cast<int>(left), static_cast<int>(right))) *
           Scale(pixelSize);
}

// Size 18 takes the 20 atlas, and 200 takes the largest, 96. The returned reference survives later
// bakes because the vector holds pointers, not the atlases themselves.
const GlyphAtlas& Font::AtlasFor(float pixelSize) {
    int size = atlasSizes[std::size(atlasSizes) - 1];
    for (int candidate : atlasSizes)
        if (static_cast<float>(candidate) >= pixelSize) {
            size = candidate;
            break;
        }
    for (const auto& atlas : atlases)
        if (atlas->pixelSize == size) return *atlas;
    atlases.push_back(Bake(size));
    return *atlases.back();
}

std::unique_ptr<GlyphAtlas> Font::Bake(int pixelSize) const {
    const auto& ranges = GlyphAtlas::ranges();
    int glyphCount = 0;
    for (const auto& range : ranges)
        glyphCount += range.count;
    // One array for all ranges, filled in range order, because GlyphAtlas::Find computes positions
    // from that order. It must not be resized once packRanges points into it.
    std::vector<stbtt_packedchar> packed(static_cast<std::size_t>(glyphCount));
    std::vector<stbtt_pack_range> packRanges;
    int offset = 0;
    for (const auto& range : ranges) {
        stbtt_pack_range r{};
        // A positive size means pixel height to stb_truetype, the same measure Scale uses, so
        // glyphs and line metrics agree.
        r.font_size = static_cast<float>(pixelSize);
        r.first_unicode_codepoint_in_range = static_cast<int>(range.first);
        r.num_chars = range.count;
        r.chardata_for_range = packed.data() + offset;
        packRanges.push_back(r);
        offset += range.count;
    }

    auto atlas = std::make_unique<GlyphAtlas>();
    atlas->pixelSize = pixelSize;
    atlas->width = pixelSize <= 32 ? 512 : (pixelSize <= 64 ? 1024 : 2048);
    // Grow the height until every glyph fits.
    for (int height = 128; height <= 8192; height *= 2) {
        atlas->height = height;
        atlas->coverage.assign(static_cast<std::size_t>(atlas->width) * static_cast<std::size_t>(height), 0);
        stbtt_pack_context context;
        // The 1 is the padding in pixels between glyphs, which keeps linear filtering from picking
        // up a neighbour.
        if (!stbtt_PackBegin(&context, atlas->coverage.data(), atlas->width, height, 0, 1, nullptr)) break;
        const int fitted = stbtt_PackFontRanges(&context, fileBytes.data(), 0, packRanges.data(),
                                                static_cast<int>(packRanges.size()));
        stbtt_PackEnd(&context);
        if (fitted) break;
    }

    const float w = static_cast<float>(atlas->width);
    const float h = static_cast<float>(atlas->height);
    atlas->glyphs.reserve(packed.size());
    // Pixel positions become texture coordinates: x0 = 128 in an atlas 512 wide gives u0 = 0.25.
    // Offsets and advance stay in pixels of the baked size.
    for (const stbtt_packedchar& c : packed)
        atlas->glyphs.push_back(
            {c.xoff, c.yoff, c.xoff2, c.yoff2, c.x0 / w, c.y0 / h, c.x1 / w, c.y1 / h, c.xadvance});
    return atlas;
}

} // namespace engine

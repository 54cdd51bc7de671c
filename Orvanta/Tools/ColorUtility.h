#pragma once
#include "engine/math/Color32.h"
#include <string>
#include <string_view>

namespace Orvanta::Tools {

// Colours to and from "#" hex texts.
class ColorUtility {
public:
    // "#RRGGBB" in uppercase hexadecimal, for example #FF8000.
    static std::string ColorToRGB(engine::Color32 color);
    // "#RRGGBBAA" in uppercase hexadecimal, for example #FF800080.
    static std::string ColorToRGBA(engine::Color32 color);
    // Reads a 7-character text: r, g, b from characters 1-6, alpha 255. Character 0 is not examined
    // (any leading character is accepted); a character other than 0-9 and uppercase A-F reads as 0,
    // lowercase digits included. Any other length gives opaque black.
    static engine::Color32 RGBToColor(std::string_view hex);
    // As RGBToColor for a 9-character text, alpha from characters 7-8; other lengths give opaque black.
    static engine::Color32 RGBAToColor(std::string_view hex);

private:
    static int ConvertHexCharToInt(char ch);
    static std::uint8_t ReadByte(std::string_view hex, std::size_t first);
    static std::string Write(engine::Color32 color, bool withAlpha);
};

} // namespace Orvanta::Tools

/*
 * Writes colours as hex text and reads them back, two digits per channel. The readers check the
 * length before they call ReadByte, which depends on that check because it indexes the view
 * without a bounds test.
 */
#include "Orvanta/Tools/ColorUtility.h"

namespace Orvanta::Tools {

std::string ColorUtility::ColorToRGB(engine::Color32 color) {
    return Write(color, false);
}

std::string ColorUtility::ColorToRGBA(engine::Color32 color) {
    return Write(color, true);
}

engine::Color32 ColorUtility::RGBToColor(std::string_view hex) {
    if (hex.size() != 7) return {};
    return {ReadByte(hex, 1), ReadByte(hex, 3), ReadByte(hex, 5), 255};
}

engine::Color32 ColorUtility::RGBAToColor(std::string_view hex) {
    if (hex.size() != 9) return {};
    return {ReadByte(hex, 1), ReadByte(hex, 3), ReadByte(hex, 5), ReadByte(hex, 7)};
}

int ColorUtility::ConvertHexCharToInt(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return 0;
}

std::uint8_t ColorUtility::ReadByte(std::string_view hex, std::size_t first) {
    // The first digit counts sixteens: "8F" gives 16 * 8 + 15 = 143. The largest pair, "FF", gives
    // 255, so the cast loses nothing.
    return static_cast<std::uint8_t>(16 * ConvertHexCharToInt(hex[first]) +
                                     ConvertHexCharToInt(hex[first + 1]));
}

std::string ColorUtility::Write(engine::Color32 color, bool withAlpha) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text = "#";
    auto append = [&text](std::uint8_t channel) {
        // High four bits first: 200 is 12 * 16 + 8 and becomes C8.
        text += digits[channel >> 4];
        text += digits[channel & 15];
    };
    append(color.r);
    append(color.g);
    append(color.b);
    if (withAlpha) append(color.a);
    return text;
}

} // namespace Orvanta::Tools

/*
 * Checks the conversion between 8-bit colours and hex text. Reading goes by length: 7 characters
 * for RGB and 9 for RGBA, with the first one skipped whatever it is. Text of another length gives
 * opaque black instead of an error.
 */
#include "Orvanta/Tools/ColorUtility.h"
#include <gtest/gtest.h>

using engine::Color32;
using Orvanta::Tools::ColorUtility;

namespace {

// Compares channel by channel, so that a failure names the channel as well as the text.
void ExpectColor(Color32 actual, Color32 expected, const char* text) {
    EXPECT_EQ(actual.r, expected.r) << text;
    EXPECT_EQ(actual.g, expected.g) << text;
    EXPECT_EQ(actual.b, expected.b) << text;
    EXPECT_EQ(actual.a, expected.a) << text;
}

TEST(ColorUtility, ReadsUppercaseDigitsAfterAnyLeadingCharacter) {
    struct Case {
        const char* text;
        Color32 rgb, rgba;
    };
    const Color32 black(0, 0, 0, 255);
    for (const Case& c : {
             // A pair of digits is 16 × first + second. In "#Ff8000" the small f counts as 0, so
             // red is 15 × 16 + 0 = 240; in "#FF8000G0" the G does the same and alpha is 0.
             Case{"#FF8000", {255, 128, 0, 255}, black},
             Case{"x0A1B2C", {10, 27, 44, 255}, black},
             // Lowercase digits read as 0; the decimal digits between them still count.
             Case{"#ff8000", {0, 128, 0, 255}, black},
             Case{"#ffaabb", black, black},
             Case{"#Ff8000", {240, 128, 0, 255}, black},
             Case{"FF8000", black, black},
             Case{"", black, black},
             Case{"#FF800080", black, {255, 128, 0, 128}},
             Case{"#FF8000G0", black, {255, 128, 0, 0}},
             Case{"#FF80008", black, black},
             Case{"#FF8000800", black, black},
         }) {
        ExpectColor(ColorUtility::RGBToColor(c.text), c.rgb, c.text);
        ExpectColor(ColorUtility::RGBAToColor(c.text), c.rgba, c.text);
    }
}

TEST(ColorUtility, WritesUppercaseHexThatReadsBackUnchanged) {
    const Color32 orange(255, 128, 0, 128);
    EXPECT_EQ(ColorUtility::ColorToRGB(orange), "#FF8000");
    EXPECT_EQ(ColorUtility::ColorToRGBA(orange), "#FF800080");
    ExpectColor(ColorUtility::RGBAToColor(ColorUtility::ColorToRGBA(orange)), orange, "round trip");
    // 10 is written as "0A": each channel takes two digits, or the text would lose the length that
    // reading depends on.
    EXPECT_EQ(ColorUtility::ColorToRGBA(Color32(10, 171, 205, 239)), "#0AABCDEF");
}

} // namespace

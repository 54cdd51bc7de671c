/*
 * Checks a formatter that puts one integer or text into the "{0}" items of a format string. It
 * returns false for a malformed format, and then the output is the format itself and the error
 * quotes it.
 */
#include "Orvanta/Tools/CompositeFormat.h"
#include <climits>
#include <gtest/gtest.h>

using Orvanta::Tools::CompositeFormat;

namespace {

std::string Integer(const char* format, long long value) {
    std::string out, error;
    EXPECT_TRUE(CompositeFormat::Format(format, value, out, error)) << error;
    return out;
}

TEST(CompositeFormat, IntegersTakeTheItemsNumberFormat) {
    EXPECT_EQ(Integer("{0}", 1234567), "1234567");
    EXPECT_EQ(Integer("{0:N0}", 1234567), "1,234,567");
    EXPECT_EQ(Integer("{0:N0}", 999), "999");
    EXPECT_EQ(Integer("{0:n0}", -1000), "-1,000");
    EXPECT_EQ(Integer("{0:N2}", 1000), "1,000.00");
    // D4 pads the digits to four and does not count the minus sign.
    EXPECT_EQ(Integer("{0:D4}", -42), "-0042");
    // The size of LLONG_MIN does not fit in a long long, so simply negating the value would
    // overflow.
    EXPECT_EQ(Integer("{0:N0}", LLONG_MIN), "-9,223,372,036,854,775,808");
    // Doubled braces stand for one literal brace, so "{{{0}}}" is "{", the item, then "}".
    EXPECT_EQ(Integer("+{0:N0} coins {{{0}}}", 2500), "+2,500 coins {2500}");
}

TEST(CompositeFormat, TextIsWrittenAsItIsWhateverTheNumberFormat) {
    std::string out, error;
    EXPECT_TRUE(CompositeFormat::Format("Coins: {0:N0}!", "1234", out, error));
    EXPECT_EQ(out, "Coins: 1234!");
}

TEST(CompositeFormat, MalformedFormatsAreReportedAndShownAsTheyAre) {
    // "{1}" fails because 0 is the only index with a value. In the fifth format the bad item
    // follows other text, and the output must still be the untouched format, not a half-filled
    // one.
    for (const char* bad : {"{0", "0}", "{1}", "{0:X}", "{0:N}x{0:Nq}", "{}"}) {
        std::string out, error;
        EXPECT_FALSE(CompositeFormat::Format(bad, 5, out, error)) << bad;
        EXPECT_EQ(out, bad);
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
}

} // namespace

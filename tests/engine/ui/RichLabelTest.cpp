/*
 * Checks how a rich label splits tagged text into plain text and styled runs, and how a run's
 * colour combines with the label's own. The table test flattens a label's runs into one string, so
 * a wrong boundary, style or order fails as a readable text difference. The second test reads
 * resolved colours from the label itself.
 */
#include "engine/ui/RichLabel.h"
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

using namespace engine;

namespace {

// "text|b|i|#rrggbb" per run, joined by "; ".
std::string Describe(const RichLabel& label) {
    std::string out;
    for (const TextRun& run : label.runs()) {
        // Runs index the plain text, with tags already removed, not the string given to SetText.
        std::string line = label.plainText().substr(run.start, run.length);
        if (run.bold) line += "|b";
        if (run.italic) line += "|i";
        if (run.hasColor) {
            char hex[16];
            // Adding 0.5 rounds to the nearest step before the cast truncates; otherwise 128/255
            // could come back as 7f. Alpha is not printed.
            std::snprintf(hex, sizeof hex, "|#%02x%02x%02x", static_cast<int>(run.color.r * 255 + 0.5f),
                          static_cast<int>(run.color.g * 255 + 0.5f),
                          static_cast<int>(run.color.b * 255 + 0.5f));
            line += hex;
        }
        out += (out.empty() ? "" : "; ") + line;
    }
    return out;
}

TEST(RichLabelTest, TagsBecomeRuns) {
    // Unknown or malformed tags stay as text, and a closing tag with nothing open is dropped. The
    // colour value #12 shows both: its opening tag survives, its closing tag disappears.
    const struct {
        const char* text;
        const char* plain;
        const char* runs;
    } cases[] = {
        {"plain", "plain", "plain"},
        {"", "", ""},
        {"a <b>bold</b> word", "a bold word", "a ; bold|b;  word"},
        {"<B><i>both</i></B>", "both", "both|b|i"},
        {"<color=#FF8000>orange</color> and <color=\"#00ff00\">green</color>", "orange and green",
         "orange|#ff8000;  and ; green|#00ff00"},
        {"<color=#ff0000>red <color=#0000ff>blue</color> red</color>", "red blue red",
         "red |#ff0000; blue|#0000ff;  red|#ff0000"},
        {"1 < 2 and <x> stays", "1 < 2 and <x> stays", "1 < 2 and <x> stays"},
        {"stray </b>close and <b>unclosed", "stray close and unclosed", "stray close and ; unclosed|b"},
        {"<color=#12>bad colour</color>", "<color=#12>bad colour", "<color=#12>bad colour"},
        {"open <b", "open <b", "open <b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RichLabel label;
        label.SetText(c.text);
        EXPECT_EQ(label.plainText(), c.plain);
        EXPECT_EQ(Describe(label), c.runs);
    }
}

TEST(RichLabelTest, AlphaAndRunColoursFollowTheLabel) {
    RichLabel label;
    label.SetColor({0.2f, 0.4f, 0.6f, 1});
    label.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(label.alpha(), 0.5f);
    EXPECT_FLOAT_EQ(label.color().g, 0.4f);
    label.SetText("<color=#FFFFFF80>x</color>y");
    const auto& runs = label.runs();
    ASSERT_EQ(runs.size(), 2u);
    // The run's alpha multiplies the label's: hex 80 is 128, so 0.5 * 128 / 255 is about 0.251.
    EXPECT_NEAR(label.RunColor(runs[0]).a, 0.5f * 128 / 255, 1e-6f);
    EXPECT_EQ(label.RunColor(runs[1]), label.color());
    // Changing the text re-parses.
    label.SetText("z");
    EXPECT_EQ(label.plainText(), "z");
}

} // namespace

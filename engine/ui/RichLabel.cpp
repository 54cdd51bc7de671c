/*
 * Turns tagged text into plain text plus a list of styled runs, lazily. plainText and runs both
 * call Parse, which returns at once unless the text differs from the text it last parsed, so
 * setters and loading need not mark anything as changed. Parse scans from one '<' to the next,
 * updates the current style at each known tag and appends everything else as text. Setting new
 * text therefore changes the contents of references returned earlier once either getter is called
 * again.
 */
#include "engine/ui/RichLabel.h"
#include "engine/data/Fields.h"
#include <string_view>

namespace engine {
namespace {

// Lowers the letters of `a` only, so `b` has to be given in lower case. Only ASCII letters are
// folded, whatever the locale.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA", optionally in double quotes.
bool ParseHexColor(std::string_view value, Color& out) {
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    // Lengths 7 and 9 leave an even number of digits after the '#', so reading value[i + 1] below
    // stays in range.
    if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9)) return false;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, c = 0; i < value.size(); i += 2, ++c) {
        int hi = HexDigit(value[i]);
        int lo = HexDigit(value[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // For the digits "80" this gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.5. With six
        // digits the fourth channel keeps its 1, which is opaque.
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// The style at the current scan position. Bold and italic are depths rather than flags, so in
// nested tags the inner closing tag does not end the outer style.
struct Style {
    int bold = 0;
    int italic = 0;
    std::vector<Color>* colors;

    bool SameAs(const TextRun& run) const {
        const bool hasColor = !colors->empty();
        if ((bold > 0) != run.bold || (italic > 0) != run.italic || hasColor != run.hasColor) return false;
        return !hasColor || colors->back() == run.color;
    }
};

} // namespace

RichLabel::RichLabel() = default;

void RichLabel::Describe(Fields& f) {
    Graphic::Describe(f);
    f("text", textValue);
    f("font", fontValue);
    f("fontSize", fontSizeValue);
    f("alignment", alignmentValue);
}

void RichLabel::SetText(std::string value) {
    textValue = std::move(value);
}

const std::string& RichLabel::plainText() const {
    Parse();
    return plain;
}

const std::vector<TextRun>& RichLabel::runs() const {
    Parse();
    return runList;
}

Color RichLabel::RunColor(const TextRun& run) const {
    const Color own = color();
    // A tag colour with alpha 0.5 on a label with alpha 0.5 is drawn at 0.25, so fading the label
    // fades its coloured runs too.
    return run.hasColor ? run.color.WithAlpha(run.color.a * own.a) : own;
}

void RichLabel::Parse() const {
    // Loading writes the text field directly, so compare with what was parsed.
    if (parsed && parsedFrom == textValue) return;
    parsed = true;
    parsedFrom = textValue;
    plain.clear();
    runList.clear();
    // Shared by all labels to reuse its memory. It is cleared for each parse because colour tags
    // left unclosed in the previous text would still be on it.
    static std::vector<Color> colorStack;
    colorStack.clear();
    Style style{0, 0, &colorStack};

    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        // Text in an unchanged style extends the last run, so "<b>a</b><b>b</b>" gives a single
        // bold run of length 2.
        if (runList.empty() || !style.SameAs(runList.back())) {
            TextRun run;
            run.start = plain.size();
            run.bold = style.bold > 0;
            run.italic = style.italic > 0;
            run.hasColor = !colorStack.empty();
            if (run.hasColor) run.color = colorStack.back();
            runList.push_back(run);
        }
        runList.back().length += piece.size();
        plain += piece;
    };

    const std::string_view text = textValue;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            append(text.substr(i));
            break;
        }
        append(text.substr(i, open - i));
        const std::size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos) {
            append(text.substr(open));
            break;
        }
        const std::string_view tag = text.substr(open + 1, close - open - 1);
        Color tagColor;
        bool known = true;
        if (EqualsIgnoringCase(tag, "b"))
            ++style.bold;
        else if (EqualsIgnoringCase(tag, "/b"))
            style.bold -= style.bold > 0;
        else if (EqualsIgnoringCase(tag, "i"))
            ++style.italic;
        else if (EqualsIgnoringCase(tag, "/i"))
            style.italic -= style.italic > 0;
        else if (EqualsIgnoringCase(tag, "/color")) {
            // Popping brings back the enclosing colour, if there is one.
            if (!colorStack.empty()) colorStack.pop_back();
        } else if (tag.size() > 6 && EqualsIgnoringCase(tag.substr(0, 6), "color=") &&
                   ParseHexColor(tag.substr(6), tagColor))
            colorStack.push_back(tagColor);
        else
            known = false;
        if (known) {
            i = close + 1;
        } else {
            // Not a tag: the '<' is text, and scanning goes on right after it.
            append(text.substr(open, 1));
            // Moving on by one character lets a real tag inside the rejected stretch be found: in
            // "<<b>x" the first candidate "<b" is unknown, then "<b>" is read as a tag.
            i = open + 1;
        }
    }
}

} // namespace engine

#pragma once
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// A stretch of a label's text in one style.
struct TextRun {
    std::size_t start = 0; // into RichLabel::plainText()
    std::size_t length = 0;
    bool bold = false;
    bool italic = false;
    bool hasColor = false; // set by a colour tag; otherwise the label's colour applies
    Color color;
};

// The label component: text with simple rich-text tags, in a font size and colour, placed in its
// rectangle. Tags (names in any letter case): <b>…</b>, <i>…</i>, <color=#RRGGBB> or
// <color=#RRGGBBAA> (quotes around the value allowed) …</color>; they nest. Anything else between
// angle brackets is ordinary text; a closing tag with nothing open is dropped.
class RichLabel : public Graphic {
public:
    RichLabel();

    const std::string& text() const { return textValue; }
    void SetText(std::string value);
    const std::string& font() const { return fontValue; }
    void SetFont(std::string value) { fontValue = std::move(value); }
    // In canvas units.
    float fontSize() const { return fontSizeValue; }
    void SetFontSize(float value) { fontSizeValue = value; }
    TextAnchor alignment() const { return alignmentValue; }
    void SetAlignment(TextAnchor value) { alignmentValue = value; }
    // The colour's alpha.
    float alpha() const { return color().a; }
    void SetAlpha(float value) { SetColor(color().WithAlpha(value)); }

    // The text without its tags.
    const std::string& plainText() const;
    // The styled stretches of plainText(), in order, covering it exactly (none for an empty text).
    const std::vector<TextRun>& runs() const;
    // The colour `run` is drawn in: its tag colour with alpha multiplied by the label's, or the
    // label's colour.
    Color RunColor(const TextRun& run) const;

    void Describe(Fields& f) override;

private:
    void Parse() const;

    std::string textValue;
    std::string fontValue;
    float fontSizeValue = 36;
    TextAnchor alignmentValue = TextAnchor::UpperLeft;
    mutable std::string plain;
    mutable std::vector<TextRun> runList;
    mutable std::string parsedFrom;
    mutable bool parsed = false;
};

} // namespace engine

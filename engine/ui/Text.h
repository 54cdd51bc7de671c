#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include <string>

namespace engine {

// The plain UI text element: one string in one font, size and colour, placed in its rectangle.
class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return textValue; }
    void SetText(std::string value) { textValue = std::move(value); }
    // The font's resource path ("Fonts/DejaVuSans"); empty for the default font.
    const std::string& font() const { return fontValue; }
    void SetFont(std::string value) { fontValue = std::move(value); }
    // In canvas units.
    int fontSize() const { return fontSizeValue; }
    void SetFontSize(int value) { fontSizeValue = value; }
    TextAnchor alignment() const { return alignmentValue; }
    void SetAlignment(TextAnchor value) { alignmentValue = value; }

    void Describe(Fields& f) override;

private:
    std::string textValue;
    std::string fontValue;
    int fontSizeValue = 14;
    TextAnchor alignmentValue = TextAnchor::UpperLeft;
};

} // namespace engine

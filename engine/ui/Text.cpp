/*
 * Binds the text's four private values to their data keys, after the base Graphic's own.
 */
#include "engine/ui/Text.h"
#include "engine/data/Fields.h"

namespace engine {

Text::Text() = default;

void Text::Describe(Fields& f) {
    Graphic::Describe(f);
    f("text", textValue);
    f("font", fontValue);
    f("fontSize", fontSizeValue);
    f("alignment", alignmentValue);
}

} // namespace engine

/*
 * Supplies the plain text side of UILangComponent: finds the text element and fills it from
 * Localizer's string table.
 */
#include "Orvanta/Lang/UILangText.h"
#include "Orvanta/Lang/Localizer.h"
#include "engine/data/Fields.h"
#include "engine/ui/Text.h"

namespace Orvanta::Lang {

UILangText::UILangText() : UILangComponent("UILangText") {}

void UILangText::Describe(engine::Fields& f) {
    UILangComponent::Describe(f);
    f("text", text);
}

bool UILangText::FetchTarget() {
    if (!text) text = GetComponent<engine::Text>();
    return text.Get() != nullptr;
}

void UILangText::Show(std::string_view key) {
    // A key the language lacks is shown as the key itself, since GetText falls back to it.
    if (engine::Text* element = text.Get()) element->SetText(std::string(Localizer::GetText(key)));
}

} // namespace Orvanta::Lang

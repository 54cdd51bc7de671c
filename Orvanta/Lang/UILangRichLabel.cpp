/*
 * Supplies the rich label side of UILangComponent: finds the label and gives it the text that
 * Localizer holds for the key.
 */
#include "Orvanta/Lang/UILangRichLabel.h"
#include "Orvanta/Lang/Localizer.h"
#include "engine/data/Fields.h"
#include "engine/ui/RichLabel.h"

namespace Orvanta::Lang {

UILangRichLabel::UILangRichLabel() : UILangComponent("UILangRichLabel") {}

void UILangRichLabel::Describe(engine::Fields& f) {
    UILangComponent::Describe(f);
    f("text", text);
}

bool UILangRichLabel::FetchTarget() {
    if (!text) text = GetComponent<engine::RichLabel>();
    return text.Get() != nullptr;
}

void UILangRichLabel::Show(std::string_view key) {
    // Copied into a string because GetText returns a view that the next SetLang invalidates.
    if (engine::RichLabel* label = text.Get()) label->SetText(std::string(Localizer::GetText(key)));
}

} // namespace Orvanta::Lang

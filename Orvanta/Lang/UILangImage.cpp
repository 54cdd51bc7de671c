/*
 * Supplies the image side of UILangComponent: finds the image to fill and gives it the sprite that
 * Localizer finds for the key.
 */
#include "Orvanta/Lang/UILangImage.h"
#include "Orvanta/Lang/Localizer.h"
#include "engine/data/Fields.h"
#include "engine/ui/Image.h"

namespace Orvanta::Lang {

UILangImage::UILangImage() : UILangComponent("UILangImage") {}

void UILangImage::Describe(engine::Fields& f) {
    UILangComponent::Describe(f);
    f("image", image);
}

bool UILangImage::FetchTarget() {
    if (!image) image = GetComponent<engine::Image>();
    return image.Get() != nullptr;
}

void UILangImage::Show(std::string_view key) {
    // A key without a sprite in the current language gives null, which is passed on to SetSprite.
    if (engine::Image* element = image.Get()) element->SetSprite(Localizer::GetSprite(key));
}

} // namespace Orvanta::Lang

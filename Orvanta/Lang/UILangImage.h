#pragma once
#include "Orvanta/Lang/UILangComponent.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace Orvanta::Lang {

// Sets the image's sprite on its object to the current language's entry for `key`.
class UILangImage : public UILangComponent {
public:
    UILangImage();

    // Shows the entry for `key` now.
    void UpdateImage() { Refresh(); }

protected:
    bool FetchTarget() override;
    void Show(std::string_view key) override;

private:
    engine::Ref<engine::Image> image;
};

} // namespace Orvanta::Lang

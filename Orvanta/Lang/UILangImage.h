#pragma once
#include "Orvanta/Lang/UILangComponent.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace Orvanta::Lang {

// Sets an image's sprite to the current language's sprite for `key`.
// The image is the authored `image` when it is set (another object's, e.g. a button's label),
// otherwise the one on the component's own object.
class UILangImage : public UILangComponent {
public:
    UILangImage();

    void Describe(engine::Fields& f) override;

    // Shows the entry for `key` now.
    void UpdateImage() { Refresh(); }

protected:
    bool FetchTarget() override;
    void Show(std::string_view key) override;

private:
    engine::Ref<engine::Image> image;
};

} // namespace Orvanta::Lang

#pragma once
#include "Orvanta/Lang/UILangComponent.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Orvanta::Lang {

// Sets the plain UI text element's text on its object to the current language's entry for `key`.
class UILangText : public UILangComponent {
public:
    UILangText();

    // Shows the entry for `key` now.
    void UpdateText() { Refresh(); }

protected:
    bool FetchTarget() override;
    void Show(std::string_view key) override;

private:
    engine::Ref<engine::Text> text;
};

} // namespace Orvanta::Lang

#pragma once
#include "Orvanta/Lang/UILangComponent.h"
#include "engine/core/Ref.h"

namespace engine {
class RichLabel;
}

namespace Orvanta::Lang {

// Sets the label's text on its object to the current language's entry for `key`.
class UILangRichLabel : public UILangComponent {
public:
    UILangRichLabel();

    // Shows the entry for `key` now.
    void UpdateText() { Refresh(); }

protected:
    bool FetchTarget() override;
    void Show(std::string_view key) override;

private:
    engine::Ref<engine::RichLabel> text;
};

} // namespace Orvanta::Lang

#pragma once
#include "Orvanta/Lang/UILangComponent.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Orvanta::Lang {

// Sets a plain UI text element's text to the current language's entry for `key`.
// The text element is the authored `text` when it is set (another object's, e.g. a button's label),
// otherwise the one on the component's own object.
class UILangText : public UILangComponent {
public:
    UILangText();

    void Describe(engine::Fields& f) override;

    // Shows the entry for `key` now.
    void UpdateText() { Refresh(); }

protected:
    bool FetchTarget() override;
    void Show(std::string_view key) override;

private:
    engine::Ref<engine::Text> text;
};

} // namespace Orvanta::Lang

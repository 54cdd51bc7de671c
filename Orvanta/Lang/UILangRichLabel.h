#pragma once
#include "Orvanta/Lang/UILangComponent.h"
#include "engine/core/Ref.h"

namespace engine {
class RichLabel;
}

namespace Orvanta::Lang {

// Sets a label's text to the current language's entry for `key`.
// The label is the authored `text` when it is set (another object's, e.g. a button's label),
// otherwise the one on the component's own object.
class UILangRichLabel : public UILangComponent {
public:
    UILangRichLabel();

    void Describe(engine::Fields& f) override;

    // Shows the entry for `key` now.
    void UpdateText() { Refresh(); }

protected:
    bool FetchTarget() override;
    void Show(std::string_view key) override;

private:
    engine::Ref<engine::RichLabel> text;
};

} // namespace Orvanta::Lang

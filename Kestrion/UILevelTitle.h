#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RichLabel;
}

namespace Orvanta::Lang {
class LanguageEventArgs;
}

namespace Orvanta::Kestrion {

// Keeps the label on its object showing the current level's title ("LEVEL 01") in the current
// language: set when enabled and again whenever the language changes while it is enabled.
class UILevelTitle : public engine::Component {
public:
    UILevelTitle();

protected:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Localizer_OnChangedLanguage(engine::Object* sender, const Lang::LanguageEventArgs& e);

    engine::Ref<engine::RichLabel> label;
};

} // namespace Orvanta::Kestrion

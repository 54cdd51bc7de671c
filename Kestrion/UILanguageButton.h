#pragma once
#include "engine/core/Component.h"

namespace Orvanta::Kestrion {

// The settings' language button: each press switches the game to the next shipped language (after
// the last, the first), which it keeps for the next start. Its label shows the language's own name
// through a language binding with the key "language.name".
class UILanguageButton : public engine::Component {
public:
    UILanguageButton();

    void Describe(engine::Fields& f) override;

    void ClickLanguageButtonHandler();
};

} // namespace Orvanta::Kestrion

#pragma once
#include "Orvanta/Lang/Language.h"
#include "engine/core/EventArgs.h"

namespace Orvanta::Lang {

// The argument of Localizer::OnChangedLanguage: the language now active.
class LanguageEventArgs : public engine::EventArgs {
public:
    explicit LanguageEventArgs(Language lang) : lang(lang) {}

    Language Lang() const { return lang; }

private:
    Language lang;
};

} // namespace Orvanta::Lang

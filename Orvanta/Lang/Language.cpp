/*
 * Translates languages to names and back using one switch for both directions, so a name has to be
 * written in only one place.
 */
#include "Orvanta/Lang/Language.h"

namespace Orvanta::Lang {

std::string_view LanguageName(Language lang) {
    switch (lang) {
    case Language::English:
        return "English";
    case Language::Spanish:
        return "Spanish";
    case Language::PortuguesePortugal:
        return "PortuguesePortugal";
    case Language::PortugueseBrazil:
        return "PortugueseBrazil";
    case Language::Russian:
        return "Russian";
    case Language::Turkish:
        return "Turkish";
    case Language::German:
        return "German";
    case Language::Italian:
        return "Italian";
    }
    return "";
}

std::optional<Language> LanguageNamed(std::string_view name) {
    // The search covers only kLanguages, so a new enumerator must be added there as well as to the
    // switch to be found by name.
    for (Language lang : kLanguages)
        if (LanguageName(lang) == name) return lang;
    return std::nullopt;
}

} // namespace Orvanta::Lang

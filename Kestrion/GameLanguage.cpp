#include "Kestrion/GameLanguage.h"
#include "Orvanta/Lang/LanguageXmlReader.h"
#include "Orvanta/Lang/Localizer.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include <algorithm>
#include <exception>
#include <optional>

namespace Orvanta::Kestrion {
namespace {

using Lang::Language;
using Lang::Localizer;

// SetLang, reporting a language file that fails instead of passing its failure on.
void Select(Language lang) {
    try {
        Localizer::SetLang(lang);
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string("Language ") + std::string(Lang::LanguageName(lang)) +
                           " cannot be used: " + failure.what());
        if (lang != Localizer::defaultLang) Select(Localizer::defaultLang);
    }
}

bool IsShipped(Language lang) {
    return Lang::LanguageXmlReader::IssetLangFile(Localizer::rootPath, lang);
}

} // namespace

std::vector<Language> GameLanguage::Shipped() {
    std::vector<Language> shipped;
    std::copy_if(Lang::kLanguages.begin(), Lang::kLanguages.end(), std::back_inserter(shipped), IsShipped);
    return shipped;
}

void GameLanguage::Restore(std::string_view deviceLanguage) {
    // Read before the Localizer's first use, which stores English.
    engine::PreferenceStore& store = engine::PreferenceStore::Default();
    const bool firstStart = !store.HasKey(Localizer::keyPref);
    const std::string stored = store.GetString(Localizer::keyPref);
    std::optional<Language> lang =
        firstStart ? Localizer::ConvertSystemLanguage(deviceLanguage) : Lang::LanguageNamed(stored);
    if (!lang || !IsShipped(*lang)) {
        if (!firstStart)
            engine::Log::Warning("The stored language '" + stored +
                                 "' is not one the game ships; it speaks " +
                                 std::string(Lang::LanguageName(Localizer::defaultLang)));
        lang = Localizer::defaultLang;
    }
    Select(*lang);
}

void GameLanguage::SelectNext() {
    const std::vector<Language> shipped = Shipped();
    if (shipped.empty()) return;
    auto current = std::find(shipped.begin(), shipped.end(), Localizer::Language());
    Select(current == shipped.end() || current + 1 == shipped.end() ? shipped.front() : *(current + 1));
}

} // namespace Orvanta::Kestrion

/*
 * Chooses the game's language and builds counted texts in it. Restore picks one at start-up and
 * SelectNext steps through the shipped ones; both end in Select, which hands the choice to the
 * Localizer and survives a failing language file. The Localizer holds the current language, so
 * nothing is cached here. Restore must run before anything else touches the Localizer, or a first
 * start can no longer be recognised.
 */
#include "Kestrion/GameLanguage.h"
#include "Orvanta/Helpers.h"
#include "Orvanta/Lang/LanguageXmlReader.h"
#include "Orvanta/Lang/Localizer.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include <algorithm>
#include <array>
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
        // Retries once with the default language. If the default itself fails, the condition is
        // false, so the recursion ends after the error is logged.
        if (lang != Localizer::defaultLang) Select(Localizer::defaultLang);
    }
}

// The language button's order (the README lists the languages in it).
constexpr std::array<Language, Lang::kLanguages.size()> kButtonOrder{Language::English,
                                                                     Language::Russian,
                                                                     Language::German,
                                                                     Language::Spanish,
                                                                     Language::PortuguesePortugal,
                                                                     Language::PortugueseBrazil,
                                                                     Language::Turkish,
                                                                     Language::Italian};

bool IsShipped(Language lang) {
    return Lang::LanguageXmlReader::IssetLangFile(Localizer::rootPath, lang);
}

} // namespace

std::vector<Language> GameLanguage::Shipped() {
    std::vector<Language> shipped;
    // Filtering kButtonOrder keeps its order, which SelectNext relies on for its cycle.
    std::copy_if(kButtonOrder.begin(), kButtonOrder.end(), std::back_inserter(shipped), IsShipped);
    return shipped;
}

void GameLanguage::Restore(std::string_view deviceLanguage) {
    // Read before the Localizer's first use, which stores English.
    engine::PreferenceStore& store = engine::PreferenceStore::Default();
    const bool firstStart = !store.HasKey(Localizer::keyPref);
    const std::string stored = store.GetString(Localizer::keyPref);
    // Either source may yield no language: an unknown device locale or a stored name that matches
    // none.
    std::optional<Language> lang =
        firstStart ? Localizer::ConvertSystemLanguage(deviceLanguage) : Lang::LanguageNamed(stored);
    // The empty case is tested first, so `*lang` is read only when it holds a value. On a first
    // start the default is taken without a warning, as no stored choice was lost.
    if (!lang || !IsShipped(*lang)) {
        if (!firstStart)
            engine::Log::Warning("The stored language '" + stored +
                                 "' is not one the game ships; it speaks " +
                                 std::string(Lang::LanguageName(Localizer::defaultLang)));
        lang = Localizer::defaultLang;
    }
    Select(*lang);
}

std::string GameLanguage::CountText(int count, std::string_view key, std::string_view englishOne,
                                    std::string_view englishMany) {
    const std::string base(key);
    std::string form;
    if (Localizer::Language() == Language::Russian)
        form = Helpers::PluralForm(count, base + ".one", base + ".few", base + ".many");
    else
        form = base + (count == 1 || count == -1 ? ".one" : ".many");
    // The fallback follows the English rule, not the chosen form: in Russian, 21 looks up ".one",
    // but a missing entry gives englishMany.
    std::string text(Localizer::GetText(form, count == 1 || count == -1 ? englishOne : englishMany));
    // Replaces the first "{0}" only, 3 being its length; a text without it is returned unchanged.
    if (const std::size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(count));
    return text;
}

void GameLanguage::SelectNext() {
    const std::vector<Language> shipped = Shipped();
    if (shipped.empty()) return;
    auto current = std::find(shipped.begin(), shipped.end(), Localizer::Language());
    // The end test comes first because `current + 1` is invalid there. A current language that is
    // not shipped, or is the last one, leads to the first; a single shipped language selects
    // itself again.
    Select(current == shipped.end() || current + 1 == shipped.end() ? shipped.front() : *(current + 1));
}

} // namespace Orvanta::Kestrion

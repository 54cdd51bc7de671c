/*
 * Holds the current language and its string table in one shared state and answers text and sprite
 * lookups from it. The first access runs EnsureInitialized, which loads the default language
 * through the same SetLang that later changes use. SetLang reads the file, refills the table with
 * unescaped text, stores the language name and then notifies the listeners. Lookups after that
 * only search the table or the resources.
 */
#include "Orvanta/Lang/Localizer.h"
#include "Orvanta/Lang/LanguageTable.h"
#include "Orvanta/Lang/LanguageXmlReader.h"
#include "engine/core/DeviceLanguage.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Sprite.h"
#include <optional>

namespace Orvanta::Lang {
namespace {

struct LocalizerState {
    bool initialized = false;
    Language language = Localizer::defaultLang;
    // The texts with their escapes already replaced, so GetText hands out views and builds nothing.
    LanguageTable stringsDict;
};

// A function-local static is built on the first call, so the state exists however early in the
// program something asks for it.
LocalizerState& State() {
    static LocalizerState state;
    return state;
}

void DoNothing(engine::Object*, const LanguageEventArgs&) {}

// Builds the result in one left-to-right pass and never rescans what it inserted. With "a&lt;b"
// the match is at 1, so "a" and "<" are appended, start becomes 5, and the tail "b" completes
// "a<b". `from` must not be empty, or start would never advance.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::string result;
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        result.append(text, start, at - start).append(to);
        start = at + from.size();
    }
    // start is still 0 only when nothing matched, and then text stays as it is.
    if (start == 0) return;
    result.append(text, start);
    text = std::move(result);
}

} // namespace

engine::EventHandler<LanguageEventArgs> Localizer::OnChangedLanguage;

Language Localizer::Language() {
    EnsureInitialized();
    return State().language;
}

// Inside the class the method Language hides the enum of the same name, hence the qualified
// Lang::Language here.
void Localizer::SetLang(Lang::Language code) {
    // When SetLang is itself the first use, the default language is loaded and raised here before
    // `code` is.
    EnsureInitialized();
    LocalizerState& state = State();
    state.language = code;
    // Reading comes before the clear, so an exception from Read leaves the old table, and the
    // views handed out from it, intact.
    std::optional<LanguageTable> table = LanguageXmlReader::Read(rootPath, code);
    state.stringsDict.clear();
    if (table)
        for (auto& [key, text] : *table)
            state.stringsDict.emplace(key, Unescape(std::move(text)));
    engine::PreferenceStore& store = engine::PreferenceStore::Default();
    store.SetString(keyPref, LanguageName(code));
    store.Flush();
    // Raised last, so a handler that calls GetText or GetSprite already gets the new language.
    OnChangedLanguage.Raise(nullptr, LanguageEventArgs(code));
}

std::string_view Localizer::GetText(std::string_view key) {
    return GetText(key, key);
}

std::string_view Localizer::GetText(std::string_view key, std::string_view fallback) {
    EnsureInitialized();
    const LanguageTable& table = State().stringsDict;
    auto it = table.find(key);
    return it == table.end() ? fallback : std::string_view(it->second);
}

engine::Sprite* Localizer::GetSprite(std::string_view key) {
    // Going through Language() rather than State() makes sure the state is initialized. For
    // English and the key "flag" the path becomes "Lang/English/flag", and the file looked for has
    // the extension .png.
    const std::string_view name = LanguageName(Language());
    std::string path = "Lang/";
    path.append(name).append("/").append(key);
    std::string file, error;
    if (!engine::Resources::FindFile(path, {".png"}, file, error)) {
        engine::Log::Warning("Sprite " + std::string(key) + " not found in " + std::string(name) +
                             " language");
        return nullptr;
    }
    return engine::Resources::Load<engine::Sprite>(path);
}

Language Localizer::ConvertSystemLanguage(std::string_view deviceLanguage) {
    return engine::DeviceLanguage::FromLocaleName(deviceLanguage) == "ru" ? Lang::Language::Russian
                                                                          : Lang::Language::English;
}

// Clearing `initialized` as well makes the next access add DoNothing again and reload the default
// language.
void Localizer::ResetForTests() {
    LocalizerState& state = State();
    state.initialized = false;
    state.language = defaultLang;
    state.stringsDict.clear();
    OnChangedLanguage.Clear();
}

void Localizer::EnsureInitialized() {
    LocalizerState& state = State();
    if (state.initialized) return;
    // Set before SetLang, which calls EnsureInitialized itself: with the flag still false the two
    // would call each other without end.
    state.initialized = true;
    OnChangedLanguage.Add(&DoNothing);
    SetLang(defaultLang);
}

std::string Localizer::Unescape(std::string text) {
    ReplaceAll(text, "&lt;", "<");
    ReplaceAll(text, "&gt;", ">");
    // "&amp;" goes last so that its result is not unescaped again: "&amp;lt;" ends as "&lt;",
    // whereas replacing it first would give "<".
    ReplaceAll(text, "&amp;", "&");
    return text;
}

} // namespace Orvanta::Lang

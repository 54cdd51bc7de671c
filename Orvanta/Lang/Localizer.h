#pragma once
#include "Orvanta/Lang/Language.h"
#include "Orvanta/Lang/LanguageEventArgs.h"
#include "engine/core/Event.h"
#include <string>
#include <string_view>

namespace engine {
class Sprite;
}

namespace Orvanta::Lang {

// The strings of one language at a time, loaded from its language file, and its sprites. Starts in
// English the first time anything touches it. Main thread only.
class Localizer {
public:
    static constexpr std::string_view rootPath = "Lang/";
    static constexpr std::string_view keyPref = "currentLang";
    static constexpr Lang::Language defaultLang = Lang::Language::English;

    // The current language.
    static Lang::Language Language();

    // Raised (sender null) after every SetLang that loaded, or failed to find, its file. Its list
    // starts with a handler that does nothing.
    static engine::EventHandler<LanguageEventArgs> OnChangedLanguage;

    // Makes `code` the current language: loads its file (a missing or damaged one leaves no strings,
    // so GetText answers with keys), stores its name under keyPref in the preference store and
    // flushes it, then raises OnChangedLanguage. A file with a duplicate key throws DuplicateKeyError
    // after the language changed: the previous strings stay, nothing is stored or raised.
    static void SetLang(Lang::Language code);

    // The text of `key` with "&lt;", "&gt;" and "&amp;" in it replaced by '<', '>' and '&' (one pass
    // each, in that order); `key` itself when the language has no such key. The view is valid until
    // the next SetLang (or as long as `key`, when it is the key); it allocates nothing.
    static std::string_view GetText(std::string_view key);
    // The same, but `fallback` when the language has no such key.
    static std::string_view GetText(std::string_view key, std::string_view fallback);

    // The sprite "Lang/<language>/<key>" of the current language; null, with the warning
    // "Sprite <key> not found in <language> language", when it has none.
    static engine::Sprite* GetSprite(std::string_view key);

    // The supported language for the device's language (an ISO 639 code such as "ru", or a locale
    // name such as "ru_RU.UTF-8", any letter case): English for "en", Russian for "ru", else English.
    static Lang::Language ConvertSystemLanguage(std::string_view deviceLanguage);

    // Back to before first use: no strings, no handlers, English (tests).
    static void ResetForTests();

private:
    static void EnsureInitialized();
    static std::string Unescape(std::string text);
};

} // namespace Orvanta::Lang

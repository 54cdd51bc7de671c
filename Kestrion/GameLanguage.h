#pragma once
#include "Orvanta/Lang/Language.h"
#include <string>
#include <string_view>
#include <vector>

namespace Orvanta::Kestrion {

// The language the game speaks: chosen at start-up and changed by the player from the settings.
class GameLanguage {
public:
    // The languages the game ships a language file for, in the order the language button cycles
    // through them: English, Russian, German, Spanish, then any other in the enumeration's order.
    static std::vector<Lang::Language> Shipped();

    // At start-up, before the first scene: the language stored under "currentLang" when it names a
    // shipped one; on the very first start (nothing stored) the one for `deviceLanguage` (a locale
    // name or code, see Localizer::ConvertSystemLanguage); otherwise English, with a warning naming
    // the stored value. A language file that cannot be used is logged and English stays.
    static void Restore(std::string_view deviceLanguage);

    // The current language's text for `count` things: its entry "<key>.one", "<key>.few" or
    // "<key>.many" as the language's plural rule picks for `count` (Russian: 1, 21, ... one; 2-4,
    // 22-24, ... few; the rest many; every other language: 1 one, else many), with "{0}" replaced by
    // the count's digits ("{0} ENEMIES ESCAPED"). `englishOne` or `englishMany` when the entry is missing.
    static std::string CountText(int count, std::string_view key, std::string_view englishOne,
                                 std::string_view englishMany);

    // Makes the shipped language after the current one (the first after the last) current, which
    // the Localizer stores for the next start; every bound text follows at once.
    static void SelectNext();
};

} // namespace Orvanta::Kestrion

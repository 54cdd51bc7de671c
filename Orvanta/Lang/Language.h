#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Orvanta::Lang {

// The supported languages. A member's name is also the folder and file name of its language
// resources and the value kept in the preference store.
enum class Language : std::int32_t {
    English = 0,
    Spanish = 1,
    PortuguesePortugal = 2,
    PortugueseBrazil = 3,
    Russian = 4,
    Turkish = 5,
    German = 6,
    Italian = 7,
};

// Every member, in the order of their values.
inline constexpr std::array<Language, 8> kLanguages{
    Language::English,          Language::Spanish, Language::PortuguesePortugal,
    Language::PortugueseBrazil, Language::Russian, Language::Turkish,
    Language::German,           Language::Italian};

// The member's name ("PortugueseBrazil"); "" for a value outside the enumeration.
std::string_view LanguageName(Language lang);
// The member named exactly `name` (letter case counts); nullopt for any other text.
std::optional<Language> LanguageNamed(std::string_view name);

} // namespace Orvanta::Lang

#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The language the desktop asks programs to speak, as the language code of its locale ("ru" for
// "ru_RU.UTF-8"), in lower case; empty when it names none ("C", "POSIX" or nothing set).
class DeviceLanguage {
public:
    // From the installed source (the window driver installs SDL's preferred locales); without one, or
    // when it names none, from the environment: the first set of LC_ALL, LC_MESSAGES and LANG.
    static std::string Get();
    // Installs where Get asks first; nullptr leaves only the environment.
    using Source = std::function<std::string()>;
    static void SetSource(Source source);
    // The language code of a locale name: "ru_RU.UTF-8" and "ru-RU" give "ru", "C" and "" give "".
    static std::string FromLocaleName(std::string_view name);
};

} // namespace engine

/*
 * Turns a locale name from the installed source, or else from the environment, into a bare
 * language code. The source lives in a function-local static, so Get and SetSource share it
 * whatever the start-up order.
 */
#include "engine/core/DeviceLanguage.h"
#include <cctype>
#include <cstdlib>

namespace engine {
namespace {

DeviceLanguage::Source& InstalledSource() {
    static DeviceLanguage::Source source;
    return source;
}

} // namespace

std::string DeviceLanguage::Get() {
    if (const Source& source = InstalledSource()) {
        std::string code = FromLocaleName(source());
        if (!code.empty()) return code;
    }
    // POSIX order: LC_ALL overrides LC_MESSAGES, which overrides LANG; an empty one counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty variable settles it, even when it gives an empty code: LC_ALL=C
        // hides LANG=ru_RU.
        if (value && *value) return FromLocaleName(value);
    }
    return {};
}

void DeviceLanguage::SetSource(Source source) {
    InstalledSource() = std::move(source);
}

std::string DeviceLanguage::FromLocaleName(std::string_view name) {
    std::string code;
    for (char c : name) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code == "c" || code == "posix" ? std::string() : code;
}

} // namespace engine

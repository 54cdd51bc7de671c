#pragma once
#include <string>

namespace engine {

// The first of SDL's preferred locales as a locale name ("ru_RU", "en"); empty when SDL knows none.
// A DeviceLanguage source for windowed runs.
std::string SdlPreferredLanguage();

} // namespace engine

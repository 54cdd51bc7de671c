/*
 * Joins the first locale's language and country, such as "de" and "AT" into "de_AT", copying both
 * before SDL's list is freed.
 */
#include "engine/render/SdlPreferredLanguage.h"
#include <SDL.h>

namespace engine {

std::string SdlPreferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return {};
    std::string name;
    if (locales[0].language) {
        name = locales[0].language;
        if (locales[0].country) name += std::string("_") + locales[0].country;
    }
    SDL_free(locales);
    return name;
}

} // namespace engine

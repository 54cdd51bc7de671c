#include "engine/storage/AsideName.h"

#include <cstdio>
#include <ctime>

namespace engine {

std::string AsideName(std::string_view name, const std::function<bool(const std::string&)>& taken) {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &parts);
    std::string base = std::string(name).append(kAsideInfix) + stamp;
    std::string candidate = base;
    // Padded, so that names made in the same second sort in the order they were made.
    char suffix[16];
    for (int n = 2; taken(candidate); ++n) {
        std::snprintf(suffix, sizeof suffix, "-%03d", n);
        candidate = base + suffix;
    }
    return candidate;
}

std::string_view AsideOrigin(std::string_view name) {
    const std::size_t at = name.find(kAsideInfix);
    return at == std::string_view::npos ? name : name.substr(0, at);
}

} // namespace engine

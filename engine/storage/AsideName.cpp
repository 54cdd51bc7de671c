#include "engine/storage/AsideName.h"

#include <ctime>

namespace engine {

std::string AsideName(std::string_view name, const std::function<bool(const std::string&)>& taken) {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &parts);
    std::string base = std::string(name) + ".damaged-" + stamp;
    std::string candidate = base;
    for (int n = 2; taken(candidate); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

} // namespace engine

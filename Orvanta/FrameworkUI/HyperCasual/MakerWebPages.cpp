/*
 * Builds page addresses from a configured host, refusing a host that is not made of plain labels.
 * PageUrl checks the setting on each call, so a changed value needs no other step.
 */
#include "Orvanta/FrameworkUI/HyperCasual/MakerWebPages.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"

namespace Orvanta::FrameworkUI::HyperCasual {

namespace {

bool IsLabel(std::string_view label) {
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (const char c : label)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    return true;
}

} // namespace

void MakerWebPages::Describe(engine::Fields& f) {
    f("webHost", webHost);
}

bool MakerWebPages::IsHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    for (std::size_t start = 0;;) {
        // For "a.b" the first pass checks "a" and the second, from index 2, checks "b"; with no
        // dot left, substr cuts the oversized count at the end. "a." leaves an empty last label
        // and is refused.
        const std::size_t dot = host.find('.', start);
        if (!IsLabel(host.substr(start, dot - start))) return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

std::string MakerWebPages::PageUrl(std::string_view path) const {
    if (!IsHostName(webHost)) {
        engine::Log::Error((assetPath().empty() ? std::string("MakerWebPages") : assetPath()) +
                           ": webHost '" + webHost + "' is not a plain host name; the page is not opened");
        return {};
    }
    // `path` is appended unchecked and must bring its own leading slash.
    return "https://" + webHost + std::string(path);
}

} // namespace Orvanta::FrameworkUI::HyperCasual

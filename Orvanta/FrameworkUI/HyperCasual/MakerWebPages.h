#pragma once
#include "engine/data/DataAsset.h"
#include <string>
#include <string_view>

namespace Orvanta::FrameworkUI::HyperCasual {

// The setting that names the maker's web host (a data asset, e.g. Settings/MakerWebPages), where the
// settings view's terms-of-use and privacy-policy pages live.
class MakerWebPages : public engine::DataAsset {
public:
    static constexpr std::string_view kTermsOfUsePath = "/terms/";
    static constexpr std::string_view kPrivacyPolicyPath = "/privacy/";

    void Describe(engine::Fields& f) override;

    // "https://" + the host + `path`; empty, with an error naming the asset, when the host is not a
    // plain host name (letters, digits, hyphens and dots only), so nothing but https pages on that
    // host can come out of it.
    std::string PageUrl(std::string_view path) const;

    // A plain host name: dot-separated labels of letters, digits and inner hyphens.
    static bool IsHostName(std::string_view host);

    std::string webHost;
};

} // namespace Orvanta::FrameworkUI::HyperCasual

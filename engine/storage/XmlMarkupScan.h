#pragma once
#include <string>
#include <string_view>

namespace engine {

// A quick pass over the markup of an XML text, before a parser sees it, for what the parser would
// take too long over.
class XmlMarkupScan {
public:
    struct Crowded {
        int line = 0; // 0: none found
        std::string name;
    };
    // The first start tag with more than `maxAttributes` attributes, or line 0. Comments, CDATA,
    // processing instructions, declarations and quoted values are skipped; malformed text is scanned
    // as far as it goes (the parser reports it).
    static Crowded FindCrowdedElement(std::string_view text, int maxAttributes);
};

} // namespace engine

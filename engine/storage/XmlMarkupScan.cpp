#include "engine/storage/XmlMarkupScan.h"

#include <algorithm>

namespace engine {
namespace {

// The offset just past `terminator` from `from`, or the end of the text.
std::size_t After(std::string_view text, std::size_t from, std::string_view terminator) {
    const std::size_t at = text.find(terminator, from);
    return at == std::string_view::npos ? text.size() : at + terminator.size();
}

// The offset just past the '>' that ends the tag starting at `from`, counting the attributes (each
// has one '=' outside quotes).
std::size_t EndOfTag(std::string_view text, std::size_t from, int& attributes) {
    char quote = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '=') {
            ++attributes;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return text.size();
}

} // namespace

XmlMarkupScan::Crowded XmlMarkupScan::FindCrowdedElement(std::string_view text, int maxAttributes) {
    for (std::size_t i = text.find('<'); i != std::string_view::npos && i < text.size();
         i = text.find('<', i)) {
        const std::string_view rest = text.substr(i);
        int attributes = 0;
        std::size_t next;
        if (rest.starts_with("<!--"))
            next = After(text, i + 4, "-->");
        else if (rest.starts_with("<![CDATA["))
            next = After(text, i + 9, "]]>");
        else if (rest.starts_with("<?"))
            next = After(text, i + 2, "?>");
        else if (rest.starts_with("<!DOCTYPE"))
            next = i + 9; // its internal subset is scanned as declarations
        else
            next = EndOfTag(text, i + 1, attributes);
        if (attributes > maxAttributes && !rest.starts_with("<!")) {
            const std::size_t nameEnd = text.find_first_of(" \t\r\n/>", i + 1);
            return {static_cast<int>(
                        std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(i), '\n')) +
                        1,
                    std::string(text.substr(i + 1, std::min(nameEnd, text.size()) - i - 1))};
        }
        i = next;
    }
    return {};
}

} // namespace engine

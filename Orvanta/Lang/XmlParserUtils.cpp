/*
 * Opens XML readers over disk files or text resources and parses float attributes strictly, so
 * that a value counts only if the whole of it is a number.
 */
#include "Orvanta/Lang/XmlParserUtils.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/TextAsset.h"
#include <charconv>

namespace Orvanta::Lang {

engine::XmlReader XmlParserUtils::CreateReader(const std::string& filePath, bool isExternalLocation) {
    if (isExternalLocation) return engine::XmlReader::FromFile(filePath);
    std::string file;
    // LoadText is called only once a matching file has been found; both a missing file and a
    // failed load leave asset null and end in the error below.
    engine::TextAsset* asset =
        FindTextResource(filePath, file) ? engine::Resources::LoadText(filePath) : nullptr;
    if (!asset) {
        engine::Log::Error("Can't load local resource from " + filePath);
        return engine::XmlReader::FromText("", filePath);
    }
    return engine::XmlReader::FromText(asset->text, filePath);
}

bool XmlParserUtils::TryGetFloatValue(const engine::XmlReader& reader, const std::string& attribute,
                                      float& value) {
    // Set before the first exit, so each failing path leaves -1 behind.
    value = -1;
    const std::optional<std::string> text = reader.GetAttribute(attribute);
    if (!text) return false;
    // from_chars reads the "C" number format, never the locale's (a comma locale would misread "1.5").
    std::string_view digits = *text;
    const std::size_t first = digits.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    // Trims both ends: for " 1.5 " first is 1 and the last non-blank is at 3, giving a length of
    // 3.
    digits = digits.substr(first, digits.find_last_not_of(" \t\r\n") - first + 1);
    // from_chars accepts a leading minus but no plus, so the plus is dropped here. The second
    // check keeps "+-2" from being read as -2.
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        if (digits.starts_with('-')) return false;
    }
    double number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The end check rejects trailing characters, as in "1.5px", where parsing stops at the "p". A
    // number outside the range of double, such as "1e400", fails through the error code.
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
    value = static_cast<float>(number);
    return true;
}

bool XmlParserUtils::FindTextResource(const std::string& path, std::string& file) {
    std::string error;
    return engine::Resources::FindFile(path, {".txt", ".xml", ".json"}, file, error);
}

} // namespace Orvanta::Lang

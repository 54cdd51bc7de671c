#pragma once
#include "engine/storage/XmlReader.h"
#include <string>
#include <string_view>

namespace Orvanta::Lang {

// Small helpers for reading XML data.
class XmlParserUtils {
public:
    // With `isExternalLocation`, a reader over the file at `filePath` (a path on disk). Otherwise a
    // reader over the text resource at `filePath` (a resource path without extension); when there is
    // none, the error "Can't load local resource from <path>" is logged and the reader's walk ends at
    // once. Never fails.
    static engine::XmlReader CreateReader(const std::string& filePath, bool isExternalLocation);

    // When the reader's current element has `attribute`: true if its text is a number, written with a
    // '.' whatever the process locale, and `value` is that number (parsed in double precision,
    // narrowed to float). Otherwise false, and `value` is -1.
    static bool TryGetFloatValue(const engine::XmlReader& reader, const std::string& attribute, float& value);

    // The file of the text resource `path` (its .txt, .xml or .json, as Resources::LoadText looks);
    // false, logging nothing, when there is none.
    static bool FindTextResource(const std::string& path, std::string& file);
};

} // namespace Orvanta::Lang

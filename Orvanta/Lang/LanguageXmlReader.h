#pragma once
#include "Orvanta/Lang/Language.h"
#include "Orvanta/Lang/LanguageTable.h"
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Orvanta::Lang {

// A language file names one key twice.
class DuplicateKeyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads language files: XML documents in which every element with a "key" attribute is one entry,
// its text the entry's text (element names are free; entities and character references decoded
// once). The walk keeps a pending key and text: an element start sets the key (none without the
// attribute), a text node sets the text, an element end stores the pending pair when there is a key
// and resets both. So a self-closing entry has no end of its own: its key waits for the next end.
class LanguageXmlReader {
public:
    // True when the language file of `lang` under `rootPath` ("Lang/") exists as a text resource.
    static bool IssetLangFile(std::string_view rootPath, Language lang);

    // The table of the language file rootPath + name + "/" + name. A missing file logs
    // "File not found at path <path>"; a file that is not well-formed XML, or that refers to an
    // entity (which is never expanded), logs an error with its line and column. Both yield nullopt.
    // Throws DuplicateKeyError "Key <key> already exists in string dictionary!".
    static std::optional<LanguageTable> Read(std::string_view rootPath, Language lang);

    // The same walk over a document's text; `documentName` is put in front of its errors.
    static std::optional<LanguageTable> ReadText(std::string text, std::string documentName);

    // rootPath + name + "/" + name: "Lang/English/English".
    static std::string FilePath(std::string_view rootPath, Language lang);
};

} // namespace Orvanta::Lang

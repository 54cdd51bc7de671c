/*
 * Loads the strings of one language from an XML text resource. Read derives the path from the
 * language's name, finds and loads the resource, and passes its text to ReadText, which walks the
 * nodes and pairs an element's key with its text. A missing file, an entity reference or malformed
 * XML is logged and gives no table, whereas a repeated key throws.
 */
#include "Orvanta/Lang/LanguageXmlReader.h"
#include "Orvanta/Lang/XmlParserUtils.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/TextAsset.h"
#include "engine/storage/XmlReader.h"

namespace Orvanta::Lang {
namespace {

void ReportMalformed(const engine::XmlReader& reader) {
    std::string message = reader.Error();
    if (int column = reader.ErrorColumn(); column > 0) message += " (column " + std::to_string(column) + ")";
    engine::Log::Error(message + "; the language file is not loaded");
}

void ReportEntity(const std::string& documentName, const engine::XmlReader& reader) {
    engine::Log::Error(documentName + ": line " + std::to_string(reader.Line()) + ": the entity &" +
                       reader.Name() +
                       "; is not expanded in language files (write its text instead); the language file is "
                       "not loaded");
}

} // namespace

std::string LanguageXmlReader::FilePath(std::string_view rootPath, Language lang) {
    const std::string_view name = LanguageName(lang);
    std::string path(rootPath);
    // No separator is put after rootPath, so it must bring its own: "Lang/" with Russian gives
    // "Lang/Russian/Russian".
    path.append(name).append("/").append(name);
    return path;
}

bool LanguageXmlReader::IssetLangFile(std::string_view rootPath, Language lang) {
    std::string file;
    return XmlParserUtils::FindTextResource(FilePath(rootPath, lang), file);
}

std::optional<LanguageTable> LanguageXmlReader::Read(std::string_view rootPath, Language lang) {
    const std::string path = FilePath(rootPath, lang);
    std::string file;
    engine::TextAsset* asset =
        XmlParserUtils::FindTextResource(path, file) ? engine::Resources::LoadText(path) : nullptr;
    if (!asset) {
        engine::Log::Error("File not found at path " + path);
        return std::nullopt;
    }
    // The path has no extension, so the one of the resource found is added for use in messages;
    // this relies on the found name containing a dot.
    return ReadText(asset->text, path + file.substr(file.rfind('.')));
}

std::optional<LanguageTable> LanguageXmlReader::ReadText(std::string text, std::string documentName) {
    engine::XmlReader reader = engine::XmlReader::FromText(std::move(text), documentName);
    LanguageTable table;
    std::string pendingKey; // empty also stands for "none": neither stores anything
    std::string pendingText;
    while (reader.Read()) {
        switch (reader.NodeType()) {
        case engine::XmlNodeType::Element:
            // An element without a key clears the pending one, so a plain container stores
            // nothing. For an element with key "a" and text "Hi", this sets "a", the text node
            // sets "Hi", and the end tag stores the pair.
            pendingKey = reader.GetAttribute("key").value_or("");
            break;
        case engine::XmlNodeType::Text:
            pendingText = reader.Value();
            break;
        case engine::XmlNodeType::EndElement:
            // Also reached by the end tag of an enclosing element, after the inner entry has been
            // stored and cleared.
            if (pendingKey.empty()) break;
            // Tested first because emplace would silently keep the earlier text, and because the
            // message needs the key before it is moved away.
            if (table.contains(pendingKey))
                throw DuplicateKeyError("Key " + pendingKey + " already exists in string dictionary!");
            table.emplace(std::move(pendingKey), std::move(pendingText));
            // A moved-from string has no guaranteed content, so both are cleared explicitly; a
            // leftover key would make the next enclosing end tag store another entry.
            pendingKey.clear();
            pendingText.clear();
            break;
        case engine::XmlNodeType::EntityReference:
            ReportEntity(documentName, reader);
            return std::nullopt;
        default:
            break;
        }
    }
    // The loop ends both at the end of the document and on an error, so entries read before a
    // fault are discarded here instead of being returned as a partial table.
    if (reader.HasError()) {
        ReportMalformed(reader);
        return std::nullopt;
    }
    return table;
}

} // namespace Orvanta::Lang

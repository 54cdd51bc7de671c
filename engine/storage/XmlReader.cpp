/*
 * Wraps libxml2's pull reader so that a caller steps through a document with Read and asks about
 * the current node in between. FromFile loads the text and hands it to FromText, which checks size
 * and attribute counts before creating the libxml2 reader. Any failure, even one before parsing,
 * is kept as text in the shared State, and from then on Read returns false. During parsing the
 * error handler only records the first error; Read turns it into the final message. The node
 * queries give neutral values while no node is current.
 */
#include "engine/storage/XmlReader.h"

#include "engine/storage/TextFile.h"
#include "engine/storage/XmlMarkupScan.h"

#include <algorithm>
#include <climits>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlreader.h>
#include <mutex>

namespace engine {
namespace {

// No DTD loading, no entity substitution, no network: a document cannot make the parser read
// files or hosts, nor blow up through nested entities.
constexpr int kParseOptions = XML_PARSE_NONET;

// Error returns a reference, so a moved-from reader, which has no State, needs a string that
// outlives the call.
const std::string kNoError;

// libxml2 returns null for an absent name or value, and a std::string must not be built from null.
std::string Chars(const xmlChar* text) {
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

// Both whitespace kinds become one. Whatever has no case here, such as a document type node or the
// -1 that libxml2 returns on failure, becomes Other.
XmlNodeType FromLibxml(int type) {
    switch (type) {
    case XML_READER_TYPE_ELEMENT:
        return XmlNodeType::Element;
    case XML_READER_TYPE_TEXT:
        return XmlNodeType::Text;
    case XML_READER_TYPE_CDATA:
        return XmlNodeType::CData;
    case XML_READER_TYPE_END_ELEMENT:
        return XmlNodeType::EndElement;
    case XML_READER_TYPE_WHITESPACE:
    case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
        return XmlNodeType::Whitespace;
    case XML_READER_TYPE_COMMENT:
        return XmlNodeType::Comment;
    case XML_READER_TYPE_PROCESSING_INSTRUCTION:
        return XmlNodeType::ProcessingInstruction;
    case XML_READER_TYPE_XML_DECLARATION:
        return XmlNodeType::XmlDeclaration;
    case XML_READER_TYPE_ENTITY_REFERENCE:
        return XmlNodeType::EntityReference;
    case XML_READER_TYPE_NONE:
        return XmlNodeType::None;
    default:
        return XmlNodeType::Other;
    }
}

} // namespace

const char* ToString(XmlNodeType type) {
    switch (type) {
    case XmlNodeType::None:
        return "None";
    case XmlNodeType::Element:
        return "Element";
    case XmlNodeType::Text:
        return "Text";
    case XmlNodeType::CData:
        return "CDATA";
    case XmlNodeType::EndElement:
        return "EndElement";
    case XmlNodeType::Whitespace:
        return "Whitespace";
    case XmlNodeType::Comment:
        return "Comment";
    case XmlNodeType::ProcessingInstruction:
        return "ProcessingInstruction";
    case XmlNodeType::XmlDeclaration:
        return "XmlDeclaration";
    case XmlNodeType::EntityReference:
        return "EntityReference";
    case XmlNodeType::Other:
        return "Other";
    }
    return "?";
}

// Lives on the heap behind a unique_ptr, so its address stays the same when the XmlReader is
// moved; libxml2 holds pointers to it and into its text.
struct XmlReader::State {
    std::string text; // libxml2 reads from this buffer, so it lives as long as the reader
    std::string documentName;
    xmlTextReaderPtr reader = nullptr;
    // True only while the last Read delivered a node; the node queries check it before they touch
    // the libxml2 reader.
    bool onNode = false;
    int parserErrorLine = 0;
    int parserErrorColumn = 0;
    // What the handler recorded during a read, still without document name and line; error below
    // holds the finished message and marks the reader as failed.
    std::string parserError;
    std::string error;

    ~State() {
        // The destructor body runs before the members are destroyed, so text is still there while
        // the reader is freed.
        if (reader) xmlFreeTextReader(reader);
    }

    void Fail(int line, std::string message) {
        while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
            message.pop_back();
        std::replace(message.begin(), message.end(), '\n', ' ');
        error = documentName.empty() ? "" : documentName + ": ";
        if (line > 0) error += "line " + std::to_string(line) + ": ";
        error += message;
    }

    // libxml2's reader calls every early end of the text "extra content at the end of the
    // document"; the parser's state says what is really missing.
    static std::string Explain(int code, const char* message, const xmlParserCtxt* parser) {
        if (code == XML_ERR_DOCUMENT_EMPTY) return "the document has no root element";
        if (code == XML_ERR_DOCUMENT_END && parser) {
            // nameNr counts the elements still open and name is the innermost, so for a text that
            // stops after "<a><b>" the message names b.
            if (parser->nameNr > 0 && parser->name) {
                std::string explanation = "the document ends before element <" + Chars(parser->name) + ">";
                if (parser->node && parser->node->type == XML_ELEMENT_NODE)
                    explanation += " (line " + std::to_string(xmlGetLineNo(parser->node)) + ")";
                return explanation + " is closed";
            }
            // With no element open and the parser still before the root, there was no root at all,
            // only things like comments or a declaration.
            if (parser->instate == XML_PARSER_START || parser->instate == XML_PARSER_MISC ||
                parser->instate == XML_PARSER_PROLOG)
                return "the document has no root element";
        }
        return message ? message : "malformed XML";
    }

    // A template so it matches the handler type of every libxml2 version (the error pointer
    // became const in 2.12).
    template <typename ErrorPointer> static void OnError(void* context, ErrorPointer failure) {
        auto* state = static_cast<State*>(context);
        // The first error is the one that explains the rest.
        if (!failure || failure->level < XML_ERR_ERROR || !state->parserError.empty()) return;
        // Only stored here, since this runs inside xmlTextReaderRead; int2 is where libxml2 puts
        // the column of a parser error.
        state->parserErrorLine = failure->line;
        state->parserErrorColumn = failure->int2;
        state->parserError =
            Explain(failure->code, failure->message, static_cast<const xmlParserCtxt*>(failure->ctxt));
    }
};

XmlReader::XmlReader(std::unique_ptr<State> s) : state(std::move(s)) {}
XmlReader::XmlReader(XmlReader&& other) noexcept = default;
XmlReader& XmlReader::operator=(XmlReader&& other) noexcept = default;
// The moves and the destructor are defaulted here, where State is complete, because unique_ptr
// needs the full type to delete it.
XmlReader::~XmlReader() = default;

XmlReader XmlReader::FromText(std::string text, std::string documentName) {
    static std::once_flag initialised;
    // Threads that arrive together wait here until the one initialisation of libxml2 has finished.
    std::call_once(initialised, xmlInitParser);
    auto s = std::make_unique<State>();
    s->text = std::move(text);
    s->documentName = std::move(documentName);
    // xmlReaderForMemory takes the size as an int, so a longer text would be cut or turn negative
    // in the cast below.
    if (s->text.size() > static_cast<std::size_t>(INT_MAX)) {
        s->Fail(0, "document too large");
        return XmlReader(std::move(s));
    }
    if (const XmlMarkupScan::Crowded crowded = XmlMarkupScan::FindCrowdedElement(s->text, kMaxAttributes);
        crowded.line > 0) {
        s->Fail(crowded.line, "element <" + crowded.name + "> has more than " +
                                  std::to_string(kMaxAttributes) + " attributes");
        return XmlReader(std::move(s));
    }
    const char* url = s->documentName.empty() ? nullptr : s->documentName.c_str();
    s->reader =
        xmlReaderForMemory(s->text.data(), static_cast<int>(s->text.size()), url, nullptr, kParseOptions);
    if (!s->reader) {
        s->Fail(0, "cannot create an XML reader");
        return XmlReader(std::move(s));
    }
    // Registered before the first Read so that no parse error is missed; the handler gets this
    // State back as its context.
    xmlTextReaderSetStructuredErrorHandler(s->reader, State::OnError, s.get());
    return XmlReader(std::move(s));
}

XmlReader XmlReader::FromFile(const std::string& path) {
    std::string text, error;
    if (!ReadTextFile(path, text, error)) {
        auto s = std::make_unique<State>();
        // No document name is set, because the message from ReadTextFile already starts with the
        // path.
        s->Fail(0, error);
        return XmlReader(std::move(s));
    }
    return FromText(std::move(text), path);
}

bool XmlReader::Read() {
    // Errors are final: once one is recorded, the parser is not called again. The first test
    // covers a moved-from reader.
    if (!state || !state->reader || !state->error.empty()) {
        if (state) state->onNode = false;
        return false;
    }
    // Gives 1 for a node, 0 at the end of the document and -1 on failure. Read returns false for
    // both of the latter, so callers need HasError to tell them apart.
    int result = xmlTextReaderRead(state->reader);
    state->onNode = result == 1;
    // A failure that never reached the handler still needs a message, or it would look like a
    // normal end.
    if (result < 0 && state->parserError.empty()) {
        state->parserError = "malformed XML";
        state->parserErrorLine = xmlTextReaderGetParserLineNumber(state->reader);
    }
    // An error may come while a node is still handed out; the document is bad all the same.
    if (!state->parserError.empty()) {
        state->onNode = false;
        state->Fail(state->parserErrorLine, state->parserError);
        return false;
    }
    return state->onNode;
}

XmlNodeType XmlReader::NodeType() const {
    return state && state->onNode ? FromLibxml(xmlTextReaderNodeType(state->reader)) : XmlNodeType::None;
}

std::string XmlReader::Name() const {
    return state && state->onNode ? Chars(xmlTextReaderConstName(state->reader)) : std::string();
}

std::string XmlReader::Value() const {
    return state && state->onNode ? Chars(xmlTextReaderConstValue(state->reader)) : std::string();
}

bool XmlReader::IsEmptyElement() const {
    return state && state->onNode && xmlTextReaderIsEmptyElement(state->reader) == 1;
}

// Matches the name as written, prefix included, such as "x:id". A missing attribute gives nullopt,
// an empty one an empty string.
std::optional<std::string> XmlReader::GetAttribute(const std::string& name) const {
    if (!state || !state->onNode) return std::nullopt;
    // libxml2's own lookup would expand the entities referred to in the value, without bound.
    const xmlNode* element = xmlTextReaderCurrentNode(state->reader);
    if (!element || element->type != XML_ELEMENT_NODE) return std::nullopt;
    for (const xmlAttr* attribute = element->properties; attribute; attribute = attribute->next) {
        const std::string prefix =
            attribute->ns && attribute->ns->prefix ? Chars(attribute->ns->prefix) + ":" : "";
        if (prefix + Chars(attribute->name) != name) continue;
        std::string value;
        // The value is a list of text and entity reference nodes. For a&x;b the parts "a", "&x;"
        // and "b" are joined again, with the reference left unexpanded.
        for (const xmlNode* part = attribute->children; part; part = part->next)
            value += part->type == XML_ENTITY_REF_NODE ? "&" + Chars(part->name) + ";" : Chars(part->content);
        return value;
    }
    // libxml2 keeps namespace declarations apart from the attributes, so "xmlns" and "xmlns:p"
    // have to be looked up in their own list.
    for (const xmlNs* ns = element->nsDef; ns; ns = ns->next)
        if ((ns->prefix ? "xmlns:" + Chars(ns->prefix) : std::string("xmlns")) == name)
            return Chars(ns->href);
    return std::nullopt;
}

bool XmlReader::HasAttributes() const {
    return state && state->onNode && xmlTextReaderHasAttributes(state->reader) == 1;
}

int XmlReader::Depth() const {
    return state && state->onNode ? xmlTextReaderDepth(state->reader) : 0;
}

int XmlReader::Line() const {
    if (!state || !state->reader) return 0;
    if (state->onNode) {
        // The line stored with the node is preferred, as the parser may have read ahead of it;
        // without a usable one, the parser's own position serves.
        long line = xmlGetLineNo(xmlTextReaderCurrentNode(state->reader));
        if (line > 0) return static_cast<int>(line);
    }
    return xmlTextReaderGetParserLineNumber(state->reader);
}

bool XmlReader::HasError() const {
    return state && !state->error.empty();
}

const std::string& XmlReader::Error() const {
    return state ? state->error : kNoError;
}

int XmlReader::ErrorColumn() const {
    // Stays 0 for failures that did not come through the handler, such as an unreadable file.
    return HasError() ? state->parserErrorColumn : 0;
}

} // namespace engine

#pragma once
#include <memory>
#include <optional>
#include <string>

namespace engine {

enum class XmlNodeType {
    None, // before the first Read, after the end or after an error
    Element,
    Text,
    CData,
    EndElement,
    Whitespace, // whitespace-only text, significant or not
    Comment,
    ProcessingInstruction,
    XmlDeclaration,
    EntityReference, // a reference to an entity declared in the document, never expanded
    Other,           // document type and the rarer kinds
};

const char* ToString(XmlNodeType type);

// A forward-only walk over the nodes of an XML document, one node per Read.
//
// Safe for untrusted documents: no DTD is loaded, no network is used, and entities other than
// the five predefined ones and character references are never expanded (a reference to an
// entity declared in the document shows up as one node of type EntityReference, and in an attribute
// value as the reference itself, `&name;`). Text is UTF-8, with the predefined entities and character
// references decoded once: `&amp;lt;` reads as `&lt;`. An element with more than kMaxAttributes
// attributes makes the document an error, so that reading stays linear in its size.
class XmlReader {
public:
    static constexpr int kMaxAttributes = 256;

    // A walk over `text`. `documentName` (a path, a resource name) is put in front of errors.
    static XmlReader FromText(std::string text, std::string documentName = {});
    // A walk over the file at `path`. A file that cannot be read gives a reader whose Read returns
    // false at once, with Error() naming the file and the reason.
    static XmlReader FromFile(const std::string& path);

    XmlReader(XmlReader&& other) noexcept;
    XmlReader& operator=(XmlReader&& other) noexcept;
    ~XmlReader();

    // Moves to the next node in document order. Returns false at the end of the document and when
    // the document is malformed (then Error() says why); the walk is over either way.
    bool Read();

    // Of the current node; None and empty strings when there is no current node.
    XmlNodeType NodeType() const;
    // Element, end element and processing instruction: the qualified name; other kinds: libxml2's
    // fixed names such as "#text".
    std::string Name() const;
    // Text, whitespace, CDATA, comment and processing instruction: the content; elements: empty.
    std::string Value() const;
    // True for an element written `<a/>`: no EndElement node follows it.
    bool IsEmptyElement() const;
    // The value of the current element's (or end element's) attribute `name`, a qualified name;
    // nullopt when it has none or the current node is no element. References to declared entities stay
    // unexpanded.
    std::optional<std::string> GetAttribute(const std::string& name) const;
    bool HasAttributes() const;
    // Nesting depth: the root element is 0, its children (and its text) are 1.
    int Depth() const;
    // The line of the current node (1-based), for messages about it.
    int Line() const;

    bool HasError() const;
    // "name: line 3: Opening and ending tag mismatch: a line 2 and b"; empty when there is none.
    const std::string& Error() const;
    // The column (1-based) the parser gave for the error; 0 when there is none or it gave none.
    int ErrorColumn() const;

private:
    struct State;

    explicit XmlReader(std::unique_ptr<State> state);

    std::unique_ptr<State> state;
};

} // namespace engine

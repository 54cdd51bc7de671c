/*
 * Drives XmlReader over documents from a file or from text, one node per Read() call, and checks
 * what it reports at each position. Walk collects those positions into Node records until Read()
 * returns false, which happens at the end of the document as well as on an error, so the tests
 * look at HasError() or Error() to tell the two apart. Beyond the plain walk, the tests pin down
 * limits for hostile input: entities stay unexpanded and attribute counts are bounded. They also
 * fix the wording and line numbers of errors.
 */
#include "engine/storage/XmlReader.h"

#include "tests/engine/storage/StorageTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

using engine::TemporaryDirectory;
using storage_test::WriteAll;

// A snapshot of one reader position. It owns its strings, so it stays valid after the reader has
// moved on, and the defaulted comparison covers all fields, which lets whole walks be compared as
// vectors.
struct Node {
    XmlNodeType type;
    int depth;
    std::string name;
    std::string value;
    bool empty = false;
    // nullopt means the attribute is absent, which differs from an attribute present with an empty
    // value.
    std::optional<std::string> key = std::nullopt;

    bool operator==(const Node&) const = default;
};

// GoogleTest prints nodes through this operator when a comparison fails. A missing key shows as
// "(none)", so it can be told from an empty one.
std::ostream& operator<<(std::ostream& out, const Node& node) {
    return out << ToString(node.type) << " depth " << node.depth << " '" << node.name << "' '" << node.value
               << "'" << (node.empty ? " empty" : "") << " key=" << node.key.value_or("(none)");
}

// Nodes read before an error are still returned, so a short result alone does not say whether the
// document was well formed.
std::vector<Node> Walk(XmlReader& reader) {
    std::vector<Node> nodes;
    while (reader.Read())
        nodes.push_back({reader.NodeType(), reader.Depth(), reader.Name(), reader.Value(),
                         reader.IsEmptyElement(), reader.GetAttribute("key")});
    return nodes;
}

TEST(XmlReaderTest, WalksEveryNodeOfALanguageFileInOrder) {
    using T = XmlNodeType;
    const std::string indent = "\n  ";
    // Content sits one level deeper than its element, and the end tag returns to the depth of the
    // start tag: "play" gives 1, 2, 1. An end tag still answers for the key of its start tag. The
    // element marked empty has no EndElement after it, and whitespace between elements is reported
    // as nodes of its own.
    const std::vector<Node> expected = {
        {T::Element, 0, "strings", ""},
        {T::Whitespace, 1, "#text", indent},
        {T::Comment, 1, "#comment", " menu "},
        {T::Whitespace, 1, "#text", indent},
        {T::Element, 1, "string", "", false, "play"},
        {T::Text, 2, "#text", "Play"},
        {T::EndElement, 1, "string", "", false, "play"},
        {T::Whitespace, 1, "#text", indent},
        {T::Element, 1, "string", "", true, "empty"},
        {T::Whitespace, 1, "#text", indent},
        {T::Element, 1, "string", "", false, "blank"},
        {T::Whitespace, 2, "#text", "   "},
        {T::EndElement, 1, "string", "", false, "blank"},
        {T::Whitespace, 1, "#text", indent},
        {T::Element, 1, "string", "", false, "tag"},
        {T::Text, 2, "#text", "x&lt;y \u263A"},
        {T::EndElement, 1, "string", "", false, "tag"},
        {T::Whitespace, 1, "#text", indent},
        {T::Element, 1, "string", "", false, "raw"},
        {T::CData, 2, "#cdata-section", "<b>"},
        {T::EndElement, 1, "string", "", false, "raw"},
        {T::Whitespace, 1, "#text", "\n"},
        {T::EndElement, 0, "strings", ""},
    };
    XmlReader reader = XmlReader::FromFile(KESTRION_TEST_DATA_DIR "/storage/walk.xml");
    std::vector<Node> nodes = Walk(reader);
    EXPECT_EQ(nodes, expected);
    EXPECT_FALSE(reader.HasError()) << reader.Error();
    EXPECT_FALSE(reader.Read()) << "the walk stays over";
    EXPECT_EQ(reader.NodeType(), XmlNodeType::None);
}

TEST(XmlReaderTest, ReadsAttributesOfTheCurrentElementOnly) {
    XmlReader reader = XmlReader::FromText(R"(<root lang="de"><e key="a&amp;b">t</e></root>)");
    ASSERT_TRUE(reader.Read());
    EXPECT_TRUE(reader.HasAttributes());
    EXPECT_EQ(reader.GetAttribute("lang"), "de");
    // The lookup does not search ahead: "key" belongs to the child, which has not been read yet.
    EXPECT_EQ(reader.GetAttribute("key"), std::nullopt);
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(reader.GetAttribute("key"), "a&b");
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(reader.NodeType(), XmlNodeType::Text);
    EXPECT_FALSE(reader.HasAttributes());
    // On the text node even the key of the enclosing element is out of reach.
    EXPECT_EQ(reader.GetAttribute("key"), std::nullopt);
}

TEST(XmlReaderTest, NeverExpandsEntitiesThatReachOutsideTheDocument) {
    TemporaryDirectory dir;
    const std::string secret = dir / "secret.txt";
    const std::string dtd = dir / "outside.dtd";
    WriteAll(secret, "TOP-SECRET");
    // The DTD holds the marker text directly in "inner" and by reference in "leak", so loading the
    // DTD alone would already show up in the output.
    WriteAll(dtd, "<!ENTITY leak SYSTEM \"file://" + secret + "\">\n<!ENTITY inner \"TOP-SECRET\">");
    // Four routes to an outside file: an external entity with a file URL, the same with a bare
    // path, a parameter entity that pulls in the DTD, and the DTD named as the external subset.
    const std::string documents[] = {
        "<!DOCTYPE a [<!ENTITY e SYSTEM \"file://" + secret + "\">]>\n<a key=\"x\">before&e;after</a>",
        "<!DOCTYPE a [<!ENTITY e SYSTEM \"" + secret + "\">]>\n<a>&e;</a>",
        "<!DOCTYPE a [<!ENTITY % p SYSTEM \"file://" + dtd + "\"> %p;]>\n<a>&inner;&leak;</a>",
        "<!DOCTYPE a SYSTEM \"file://" + dtd + "\">\n<a>&inner;&leak;</a>",
    };
    for (const std::string& document : documents) {
        SCOPED_TRACE(document);
        XmlReader reader = XmlReader::FromText(document);
        for (const Node& node : Walk(reader))
            EXPECT_EQ(node.value.find("TOP-SECRET"), std::string::npos) << node;
        // Error messages can quote parts of the input, so they are searched as well as the node
        // values.
        EXPECT_EQ(reader.Error().find("TOP-SECRET"), std::string::npos);
    }
    XmlReader reader = XmlReader::FromText(documents[0]);
    std::vector<std::string> texts;
    for (const Node& node : Walk(reader))
        if (node.type == XmlNodeType::Text) texts.push_back(node.value);
    EXPECT_EQ(texts, (std::vector<std::string>{"before", "after"}))
        << "the reference stays one unexpanded node";
}

TEST(XmlReaderTest, DoesNotExpandEntitiesDeclaredInTheDocument) {
    // Nine levels of ten references each: a billion copies if expanded.
    std::string document = "<!DOCTYPE a [<!ENTITY x0 \"ha\">";
    // Level i refers ten times to level i - 1, so x1 stands for 10 copies of "ha", x2 for 100 and
    // x9 for 10^9, about 2 GB of text from a document of a few hundred bytes.
    for (int i = 1; i < 10; ++i) {
        document += "<!ENTITY x" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            document += "&x" + std::to_string(i - 1) + ";";
        document += "\">";
    }
    document += "]>\n<a>&x9;</a>";
    XmlReader reader = XmlReader::FromText(document);
    std::size_t text = 0;
    for (const Node& node : Walk(reader))
        text += node.value.size();
    // The bound leaves room for the values of other nodes, such as the document type, but is far
    // below even x3 expanded, which is 2,000 characters.
    EXPECT_LT(text, 1000u);
}

// An attribute that refers to a declared entity keeps the reference as written: 2,000 references to
// a 100 KB entity read as 8 KB, not 200 MB. Predefined entities and character references are decoded.
TEST(XmlReaderTest, AttributesKeepReferencesToDeclaredEntitiesUnexpanded) {
    std::string references;
    for (int i = 0; i < 2000; ++i)
        references += "&e;";
    const std::string document = "<!DOCTYPE a [<!ENTITY e \"" + std::string(100000, 'x') +
                                 "\">]>\n<a key=\"" + references +
                                 "\" other=\"&lt;&#65;&e;\" xmlns:p=\"urn:p\" p:q=\"v\"/>";
    XmlReader reader = XmlReader::FromText(document);
    // Steps over whatever precedes the root, such as the document type node. The loop also ends on
    // an error, which the assertion after it reports.
    while (reader.Read() && reader.NodeType() != XmlNodeType::Element) {
    }
    ASSERT_EQ(reader.NodeType(), XmlNodeType::Element) << reader.Error();
    EXPECT_EQ(reader.GetAttribute("key"), references);
    // "&lt;" becomes "<" and "&#65;" becomes "A", while "&e;" stays as three characters.
    EXPECT_EQ(reader.GetAttribute("other"), "<A&e;");
    EXPECT_EQ(reader.GetAttribute("p:q"), "v");
    EXPECT_EQ(reader.GetAttribute("xmlns:p"), "urn:p");
    // Names match with their prefix, so the local part "q" alone does not find "p:q".
    EXPECT_EQ(reader.GetAttribute("q"), std::nullopt);
}

// libxml2 compares each attribute with every other one; so many on one element are refused first.
TEST(XmlReaderTest, AnElementWithTooManyAttributesIsRefusedNamingIt) {
    std::string attributes;
    // The loop includes the limit itself, giving a0 to a256, one more than the 256 allowed. The
    // quoted ">" must not be taken for the end of the tag.
    for (int i = 0; i <= XmlReader::kMaxAttributes; ++i)
        attributes += " a" + std::to_string(i) + "='>'";
    XmlReader crowded =
        XmlReader::FromText("<root>\n<!-- <x a=1 b=2> -->\n<e" + attributes + "/></root>", "lang.xml");
    EXPECT_FALSE(crowded.Read());
    EXPECT_EQ(crowded.Error(), "lang.xml: line 3: element <e> has more than 256 attributes");
    // Cuts off the last attribute, a256, leaving exactly 256, the largest count that is accepted.
    attributes.resize(attributes.rfind(" a"));
    XmlReader full = XmlReader::FromText("<e" + attributes + "/>");
    ASSERT_TRUE(full.Read()) << full.Error();
    EXPECT_EQ(full.GetAttribute("a255"), ">");
}

TEST(XmlReaderTest, MalformedDocumentsStopTheWalkWithTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"<a>\n<b>\n</a>\n", "lang.xml: line 3: Opening and ending tag mismatch: b line 2 and a"},
        {"<a>\n  <b key=\"x\">text\n",
         "lang.xml: line 3: the document ends before element <b> (line 2) is closed"},
        {"<a>\n</a>\n<b/>", "lang.xml: line 3: Extra content at the end of the document"},
        {"<a>\n&undeclared;</a>", "lang.xml: line 2: Entity 'undeclared' not defined"},
        {"<a x='1' x='2'/>", "lang.xml: line 1: Attribute x redefined"},
        {"  \n", "lang.xml: line 1: the document has no root element"},
        {"", "lang.xml: line 1: the document has no root element"},
        {"hello", "lang.xml: line 1: the document has no root element"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        XmlReader reader = XmlReader::FromText(c.text, "lang.xml");
        // The nodes are dropped because the error left behind is what matters here. Some cases
        // yield nodes before they fail, others none.
        Walk(reader);
        EXPECT_TRUE(reader.HasError());
        EXPECT_EQ(reader.Error(), c.error);
        // An error is final: reading again does not resume after the faulty place.
        EXPECT_FALSE(reader.Read());
    }
}

TEST(XmlReaderTest, UnreadableFileFailsAtOnceNamingIt) {
    XmlReader reader = XmlReader::FromFile("/nonexistent/English.xml");
    EXPECT_FALSE(reader.Read());
    // Opening fails before there is any position in the document, so the message carries the
    // system's reason and no line number.
    EXPECT_EQ(reader.Error(), "/nonexistent/English.xml: cannot open: No such file or directory");
}

TEST(XmlReaderTest, MovedFromReaderIsOver) {
    XmlReader first = XmlReader::FromText("<a>t</a>");
    ASSERT_TRUE(first.Read());
    XmlReader second = std::move(first);
    // The new reader takes over the current position, so "a" is available without another Read(),
    // and the next one goes on to the text.
    EXPECT_EQ(second.Name(), "a");
    ASSERT_TRUE(second.Read());
    EXPECT_EQ(second.Value(), "t");
    EXPECT_FALSE(first.Read()); // NOLINT(bugprone-use-after-move): a moved-from reader must be safe
    EXPECT_EQ(first.NodeType(), XmlNodeType::None);
}

} // namespace
} // namespace engine

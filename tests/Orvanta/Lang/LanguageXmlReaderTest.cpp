/*
 * Feeds XML to the language reader and checks its three outcomes: a table of texts by key, no
 * table plus one logged error, or a DuplicateKeyError. Most tests pass text through ReadDocument,
 * and the last one reads the fixture files by language. The LangTest fixture supplies the asset
 * root and the log that the tests inspect.
 */
#include "Orvanta/Lang/LanguageXmlReader.h"
#include "LangTestSupport.h"
#include <chrono>

namespace Orvanta::Lang::testing {
namespace {

using Table = LanguageTable;

// The path names no file to open; it is the place that error messages report.
std::optional<Table> ReadDocument(const std::string& text) {
    return LanguageXmlReader::ReadText(text, "Lang/Test/Test.xml");
}

TEST_F(LangTest, TheWalkStoresEachKeyedElementWithItsDecodedText) {
    struct Case {
        const char* what;
        const char* document;
        Table expected;
    };
    // The cases describe a walk with one pending key. A start tag replaces it, even with none, as
    // <i> does in the "outer" case, and an end tag stores it with the text gathered so far. A
    // self-closing element has no end tag of its own, so "lost" is replaced by the next key while
    // "last" is stored by </r>. An entry must not stay pending once stored, or the root's end tag
    // would store it twice.
    const Case cases[] = {
        {"entries, any element names, comments and instructions ignored",
         "<?xml version=\"1.0\"?>\n<!-- c --><root><a key=\"k1\">one</a><?pi x?><b key=\"k2\">two</b></root>",
         {{"k1", "one"}, {"k2", "two"}}},
        {"predefined entities and character references decoded once",
         "<r><s key=\"less\">x&amp;lt;y</s><s key=\"chars\">&#1071;&#x44F;&lt;</s></r>",
         {{"less", "x&lt;y"}, {"chars", "Яя<"}}},
        {"a self-closing entry's key is overwritten by the next element's key",
         "<r><s key=\"lost\"/><s key=\"kept\">text</s></r>",
         {{"kept", "text"}}},
        {"a last self-closing entry is stored with an empty text when the enclosing element ends",
         "<r><s key=\"a\">A</s><s key=\"last\"/></r>",
         {{"a", "A"}, {"last", ""}}},
        {"whitespace-only content is an empty text", "<r><s key=\"blank\">  \n\t </s></r>", {{"blank", ""}}},
        {"text nested in a child element is lost together with its entry",
         "<r><s key=\"outer\">before<i>inner</i></s><s key=\"next\">ok</s></r>",
         {{"next", "ok"}}},
        {"an empty key stores nothing", "<r><s key=\"\">nothing</s></r>", {}},
        {"character data sections are ignored", "<r><s key=\"c\"><![CDATA[raw]]></s></r>", {{"c", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<Table> table = ReadDocument(c.document);
        ASSERT_TRUE(table.has_value());
        EXPECT_EQ(*table, c.expected);
    }
    // Odd but well-formed input, such as an empty or lost key, is skipped without an error.
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), 0);
}

TEST_F(LangTest, ADuplicateKeyFailsWhateverTheTexts) {
    // The second document repeats the key with the same text under another element name, which
    // still counts as a duplicate.
    for (const char* document : {"<r><s key=\"play\">A</s><s key=\"play\">B</s></r>",
                                 "<r><s key=\"play\">A</s><t key=\"play\">A</t></r>"}) {
        SCOPED_TRACE(document);
        try {
            ReadDocument(document);
            // Reached just when the reader returned normally, which is the failure this test looks
            // for.
            ADD_FAILURE() << "no exception";
        } catch (const DuplicateKeyError& e) {
            EXPECT_STREQ(e.what(), "Key play already exists in string dictionary!");
        }
    }
}

TEST_F(LangTest, AMalformedFileIsReportedWithItsPlaceAndYieldsNoTable) {
    struct Case {
        const char* document;
        const char* error;
    };
    const Case cases[] = {
        {"<r>\n  <s key=\"a\">A</t>\n</r>", "Lang/Test/Test.xml: line 2: Opening and ending tag mismatch: s "
                                            "line 2 and t (column 19); the language "
                                            "file is not loaded"},
        {"<r>\n  <s key=\"a\">A",
         "Lang/Test/Test.xml: line 2: the document ends before element <s> (line 2) is "
         "closed (column 14); the language file is not loaded"},
        {"",
         "Lang/Test/Test.xml: line 1: the document has no root element (column 1); the language file is not "
         "loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // The log is shared by the cases, so it is emptied to let the count below see one
        // document's lines.
        world.Log().Clear();
        EXPECT_EQ(ReadDocument(c.document), std::nullopt);
        ASSERT_EQ(world.Log().Lines().size(), 1u);
        EXPECT_EQ(world.Log().Lines()[0].text, c.error);
    }
}

TEST_F(LangTest, EntityDeclarationsInAFileFailFastAndReadNothingFromOutside) {
    engine::TemporaryDirectory outside;
    // A real file with known content, so that the entity in the second document has something to
    // read. If it could not be written, finding no trace of its text would prove nothing, hence
    // the assertion on the open file.
    const std::string secret = outside / "secret.txt";
    {
        std::FILE* file = std::fopen(secret.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("TOP-SECRET", file);
        std::fclose(file);
    }
    // Nine levels of ten references each: a billion copies of "ha" if it were expanded.
    std::string laughs = "<!DOCTYPE r [<!ENTITY x0 \"ha\">";
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY x" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            laughs += "&x" + std::to_string(i - 1) + ";";
        laughs += "\">";
    }
    laughs += "]>\n<r>\n<s key=\"play\">&x9;</s></r>";
    const std::string external =
        "<!DOCTYPE r [<!ENTITY leak SYSTEM \"file://" + secret + "\">]>\n<r>\n<s key=\"play\">&leak;</s></r>";

    for (const std::string& document : {laughs, external}) {
        world.Log().Clear();
        // A full expansion would produce about two billion characters; the limit of five seconds
        // is a coarse sign that it was not attempted.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ReadDocument(document), std::nullopt);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "no expansion";
        ASSERT_EQ(world.Log().Lines().size(), 1u);
        const std::string& line = world.Log().Lines()[0].text;
        // The parser's own guard stops the nested references; a plain one is refused by the walk.
        EXPECT_TRUE(line.starts_with("Lang/Test/Test.xml: line ")) << line;
        // The two documents are refused with different words, so just the common parts of the
        // message are checked: the place, the mention of an entity and the closing remark.
        EXPECT_NE(line.find("entity"), std::string::npos) << line;
        EXPECT_TRUE(line.ends_with("the language file is not loaded")) << line;
        // The file's content must not leak through the error line either.
        EXPECT_EQ(line.find("TOP-SECRET"), std::string::npos);
    }
}

TEST_F(LangTest, ReadFindsTheFileByLanguageNameAndReportsAMissingOne) {
    std::optional<Table> russian = LanguageXmlReader::Read(Localizer::rootPath, Language::Russian);
    ASSERT_TRUE(russian.has_value());
    // Comparing the whole table also shows that the file holds no other entry.
    EXPECT_EQ(*russian, (Table{{"play", "ИГРАТЬ"}}));
    EXPECT_TRUE(LanguageXmlReader::IssetLangFile("Lang/", Language::German));
    EXPECT_FALSE(LanguageXmlReader::IssetLangFile("Lang/", Language::Spanish));

    EXPECT_EQ(LanguageXmlReader::Read("Lang/", Language::Spanish), std::nullopt);
    ASSERT_EQ(world.Log().Lines().size(), 1u);
    EXPECT_EQ(world.Log().Lines()[0].level, engine::LogLevel::Error);
    // The path is the root, then the language name as folder and again as file name. It has no
    // extension here, unlike the path in errors about malformed files.
    EXPECT_EQ(world.Log().Lines()[0].text, "File not found at path Lang/Spanish/Spanish");
    EXPECT_EQ(LanguageXmlReader::FilePath("Lang/", Language::PortugueseBrazil),
              "Lang/PortugueseBrazil/PortugueseBrazil");
}

} // namespace
} // namespace Orvanta::Lang::testing

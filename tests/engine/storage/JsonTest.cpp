/*
 * Checks the JSON helpers for parsing, dumping and reading files, mainly that their errors name an
 * exact place. Parse errors are tested as a structure and as a text, and file errors add the path
 * in front. Field order must survive from input to output.
 */
#include "engine/storage/Json.h"

#include "tests/engine/storage/StorageTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using engine::TemporaryDirectory;
using storage_test::WriteAll;

TEST(JsonTest, ParseErrorsPointAtTheOffendingCharacter) {
    struct Case {
        const char* text;
        int line;
        int column;
        const char* fragment;
    };
    // Columns count characters: in the case with two é the closing brace is at column 12, though
    // it is the 14th byte. An unexpected end is reported one past the last character, so the five
    // characters of "[1, 2" give column 6.
    const Case cases[] = {
        {"{\n  \"coins\": 1,\n  \"health\": }", 3, 13, "unexpected '}'"},
        {"{\"a\": 1,}", 1, 9, "unexpected '}'"},
        {"[1, 2", 1, 6, "unexpected end of input"},
        {"", 1, 1, "unexpected end of input"},
        {"{\"\u00e9t\u00e9\": tru}", 1, 12, "invalid literal"},
        {"{} {}", 1, 4, "expected end of input"},
        {"\n\n  \"unterminated", 3, 16, "missing closing quote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        nlohmann::ordered_json value = 7;
        JsonError error;
        EXPECT_FALSE(ParseJson(c.text, value, error));
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.column, c.column);
        EXPECT_NE(error.message.find(c.fragment), std::string::npos) << error.message;
        // The library's own exception prefix must not reach the message.
        EXPECT_EQ(error.message.find("json.exception"), std::string::npos) << error.message;
        EXPECT_EQ(value, 7) << "a failed parse leaves the target alone";
    }
    std::string text;
    nlohmann::json plain;
    EXPECT_FALSE(ParseJson("{\"a\": 1,}", plain, text));
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind("line 1, column 9: ", 0), 0u) << text;
}

TEST(JsonTest, RecordsKeepTheirFieldOrderThroughAParseAndADump) {
    // The order is not alphabetical, so a parser that sorts its keys would put coins first and
    // fail.
    const std::string record = R"({"currentLevel":3,"coins":120,"rateOnFire":1,"health":2})";
    nlohmann::ordered_json value;
    std::string error;
    ASSERT_TRUE(ParseJson("{ \"currentLevel\": 3,\n \"coins\": 120, \"rateOnFire\": 1, \"health\": 2 }",
                          value, error));
    EXPECT_EQ(DumpJson(value), record);
    // The lone byte 0xFF becomes the replacement character U+FFFD, whose UTF-8 form is the three
    // bytes EF BF BD.
    EXPECT_EQ(DumpJson(nlohmann::ordered_json{{"z", "\xff"}}), "{\"z\":\"\xEF\xBF\xBD\"}")
        << "bad UTF-8 does not throw";
}

TEST(JsonTest, ReadJsonFileNamesTheFileInEveryError) {
    TemporaryDirectory dir;
    nlohmann::ordered_json value;
    std::string error;
    // The second comma is the offending character: two spaces, the key, the colon and the opening
    // "[1," put it at column 11.
    WriteAll(dir / "bad.json", "{\n  \"a\": [1,,2]\n}");
    EXPECT_FALSE(ReadJsonFile(dir / "bad.json", value, error));
    EXPECT_EQ(error.rfind(dir / "bad.json: line 2, column 11: ", 0), 0u) << error;
    EXPECT_FALSE(ReadJsonFile(dir / "missing.json", value, error));
    EXPECT_EQ(error, dir / "missing.json: cannot open: No such file or directory");
    WriteAll(dir / "good.json", "{\"b\": 1, \"a\": 2}");
    ASSERT_TRUE(ReadJsonFile(dir / "good.json", value, error));
    EXPECT_EQ(value.begin().key(), "b");
}

} // namespace
} // namespace engine

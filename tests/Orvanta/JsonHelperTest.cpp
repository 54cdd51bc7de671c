/*
 * Checks the conversion between vectors and JSON text in which the array sits in an object under
 * "Items". Values go through ToJson and back through FromJson, as plain numbers and as a described
 * struct, and damaged text must give an error that tells where it went wrong.
 */
#include "Orvanta/JsonHelper.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

struct Reward {
    std::string name;
    int coins = 0;
    // One description serves both writing and reading. The order of the calls is the order of the
    // members in the text expected below.
    void Describe(engine::Fields& f) {
        f("name", name);
        f("coins", coins);
    }
};

// Turns the refusal into text. Another type of exception passes through and fails the test, and
// "no error" matches none of the expected beginnings, so accepted text fails as well.
std::string FromJsonError(const char* json) {
    try {
        JsonHelper::FromJson<int>(json);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

TEST(JsonHelper, WritesAndReadsBareArraysInTheItemsWrapper) {
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{}), R"({"Items":[]})");
    EXPECT_TRUE(JsonHelper::FromJson<int>(R"({"Items":[]})").empty());
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{1, 2, 3}), R"({"Items":[1,2,3]})");
    EXPECT_EQ(JsonHelper::FromJson<int>(R"( {"Items" : [1, 2, 3]} )"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{1, 2}, true),
              "{\n    \"Items\": [\n        1,\n        2\n    ]\n}");

    const std::vector<Reward> rewards{{"gold", 20}, {"gift", 5}};
    const std::string text = JsonHelper::ToJson(rewards);
    EXPECT_EQ(text, R"({"Items":[{"name":"gold","coins":20},{"name":"gift","coins":5}]})");
    const std::vector<Reward> back = JsonHelper::FromJson<Reward>(text);
    // Stops the test on a wrong size, since the next lines index the second element.
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].name, "gift");
    EXPECT_EQ(back[1].coins, 5);
}

TEST(JsonHelper, AMissingItemsMemberGivesAnEmptyArrayAndOtherMembersAreIgnored) {
    EXPECT_TRUE(JsonHelper::FromJson<int>("{}").empty());
    EXPECT_EQ(JsonHelper::FromJson<int>(R"({"version":2,"Items":[7]})"), std::vector<int>{7});
}

TEST(JsonHelper, DamagedTextIsRefusedNamingLineColumnAndProblem) {
    struct Case {
        const char* json;
        const char* starts;
    };
    // Lines and columns count from 1. In {"Items":[1.5, 2]} the ten characters up to the bracket
    // put the first element at column 11. 4294967296 is 2^32, too large for a 32-bit int, and must
    // be refused rather than cut down.
    for (const Case& c : {
             Case{"{\"Items\":[1,\n2,}", "JSON array: line 2, column 3: "},
             Case{"", "JSON array: line 1, column 1: "},
             Case{"  [1, 2]", "JSON array: line 1, column 3: expected an object with \"Items\", got array"},
             Case{"{\"Items\":\n  5}", "JSON array: line 2, column 3: Items: expected a list, "},
             Case{"{\"Items\": [1,\n 2,\n \"three\"]}", "JSON array: line 3, column 2: Items[2]: expected "},
             Case{R"({"Items":[1.5, 2]})", "JSON array: line 1, column 11: Items[0]: "},
             Case{R"({"Items":[4294967296]})", "JSON array: line 1, column 11: Items[0]: "},
         }) {
        const std::string error = FromJsonError(c.json);
        // Searching backwards from position 0 can match just at the start, so this is a prefix
        // test; the rest of the message may vary.
        EXPECT_EQ(error.rfind(c.starts, 0), 0u) << c.json << "\n -> " << error;
    }
}

} // namespace

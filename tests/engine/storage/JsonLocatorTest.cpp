/*
 * Looks up paths such as "Items[1].name" in a JSON text and checks the line and column, both
 * counted from 1, where the value begins. Paths that lead nowhere or are badly written must fail.
 */
#include "engine/storage/JsonLocator.h"
#include <gtest/gtest.h>

namespace {

TEST(JsonLocator, FindsWhereTheValueAtAPathBegins) {
    // Brackets inside strings must not count as structure, and a key written with an escape must
    // match the plain letter in the path.
    const std::string text = "{\n"
                             "  \"skip\": {\"Items\": [\"]\", {\"}\": 1}]},\n"
                             "  \"w\\u00e9\": 0,\n"
                             "  \"Items\": [ 10,\n"
                             "    {\"name\": \"é\", \"list\": [[], [true]]}\n"
                             "  ]\n"
                             "}";
    struct Case {
        const char* path;
        int line, column;
    };
    // The last case reaches column 33 with the é before it counted as one column; counting its two
    // bytes would give 34.
    for (const Case& c : {Case{"", 1, 1}, Case{"skip", 2, 11}, Case{"skip.Items[1]", 2, 27},
                          Case{"wé", 3, 14}, Case{"Items", 4, 12}, Case{"Items[0]", 4, 14},
                          Case{"Items[1].name", 5, 14}, Case{"Items[1].list[1][0]", 5, 33}}) {
        engine::JsonError where;
        ASSERT_TRUE(engine::LocateJsonPath(text, c.path, where)) << c.path;
        EXPECT_EQ(where.line, c.line) << c.path;
        EXPECT_EQ(where.column, c.column) << c.path;
    }
    for (const char* missing : {"nothing", "Items[2]", "Items[0].name", "skip[0]", "Items[x]", "Items[1",
                                "Items[-1]", "Items[+1]", "Items[99999999999999999999999]"}) {
        // The preset 7 must survive, which shows that a failed lookup leaves the caller's line as
        // it was.
        engine::JsonError where{7, 8, ""};
        EXPECT_FALSE(engine::LocateJsonPath(text, missing, where)) << missing;
        EXPECT_EQ(where.line, 7);
    }
}

} // namespace

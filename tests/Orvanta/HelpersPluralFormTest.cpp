/*
 * Checks which of three word forms is picked for a count, including teens, negative numbers and
 * the limits of int.
 */
#include "Orvanta/Helpers.h"
#include <climits>
#include <gtest/gtest.h>

namespace {

TEST(HelpersPluralForm, PicksTheFormByTheLastTwoDigits) {
    struct Case {
        int n;
        const char* expected;
    };
    // 21 and 101 end in 1 and take the first form, but 11 and 111 are teens and take the last.
    // INT_MIN ends in 48; its sign cannot simply be flipped, because its positive value does not
    // fit an int.
    for (const Case& c :
         {Case{1, "one"},        Case{21, "one"},      Case{101, "one"}, Case{-1, "one"},  Case{2, "few"},
          Case{3, "few"},        Case{4, "few"},       Case{22, "few"},  Case{104, "few"}, Case{-22, "few"},
          Case{0, "many"},       Case{5, "many"},      Case{11, "many"}, Case{12, "many"}, Case{14, "many"},
          Case{19, "many"},      Case{111, "many"},    Case{25, "many"}, Case{20, "many"}, Case{-11, "many"},
          Case{INT_MAX, "many"}, Case{INT_MIN, "many"}})
        EXPECT_EQ(Helpers::PluralForm(c.n, "one", "few", "many"), c.expected) << "n = " << c.n;
}

} // namespace

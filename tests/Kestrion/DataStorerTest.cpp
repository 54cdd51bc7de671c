/*
 * Checks that a small record of four numbers survives the trip to JSON and back, and that bad
 * input is reported in one problem text while the usable keys are still read.
 */
#include "Kestrion/DataStorer.h"

#include <gtest/gtest.h>

namespace Orvanta::Kestrion {
namespace {

TEST(DataStorerTest, WritesCompactJsonWithTheKeysInFieldOrder) {
    DataStorer record;
    EXPECT_EQ(record.ToJson(), R"({"currentLevel":0,"coins":0,"rateOnFire":0,"health":0})");
    record.SetCurrentLevel(2);
    record.SetCoins(145);
    record.SetRateOnFire(1);
    EXPECT_EQ(record.ToJson(), R"({"currentLevel":2,"coins":145,"rateOnFire":1,"health":0})");

    DataStorer read;
    std::string problem;
    ASSERT_TRUE(DataStorer::FromJson(record.ToJson(), read, problem)) << problem;
    EXPECT_EQ(read.ToJson(), record.ToJson());
}

TEST(DataStorerTest, ProblemsNameTheKeyAndTheValue) {
    DataStorer read;
    read.SetCoins(77);
    std::string problem;
    EXPECT_FALSE(DataStorer::FromJson(R"({"coins":-4,"health":"x","rateOnFire":3})", read, problem));
    EXPECT_EQ(problem, "'coins' is -4, expected a whole number from 0 to 2147483647; "
                       "'health' is \"x\", expected a whole number from 0 to 2147483647");
    // Reading starts from defaults: the 77 coins are gone and the rejected keys stay 0, yet the
    // valid rateOnFire of 3 is kept although the call returned false.
    EXPECT_EQ(read.ToJson(), R"({"currentLevel":0,"coins":0,"rateOnFire":3,"health":0})");

    EXPECT_FALSE(DataStorer::FromJson("{\"coins\":\n", read, problem));
    EXPECT_EQ(problem.rfind("not valid JSON: line 2", 0), 0u) << problem;
    EXPECT_EQ(read.ToJson(), DataStorer().ToJson());
}

} // namespace
} // namespace Orvanta::Kestrion

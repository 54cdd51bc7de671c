/*
 * Checks that the wall clock follows the system clock until frozen, then moves only through
 * Advance, and follows the system again after Release.
 */
#include "engine/core/WallClock.h"
#include "engine/testing/World.h"
#include <chrono>
#include <gtest/gtest.h>

namespace {

double SystemMilliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST(WallClockTest, ReadsTheSystemClockUntilFrozenAndAgainOnceReleased) {
    engine::testing::World world;
    EXPECT_FALSE(engine::WallClock::IsFrozen());
    EXPECT_NEAR(engine::WallClock::UnixMilliseconds(), SystemMilliseconds(), 1000);

    // Both values are exact in a double, so the sum can be compared for equality.
    engine::WallClock::Freeze(86'400'000.25);
    engine::WallClock::Advance(1500);
    EXPECT_EQ(engine::WallClock::UnixMilliseconds(), 86'401'500.25);
    world.Step(10);
    EXPECT_EQ(engine::WallClock::UnixMilliseconds(), 86'401'500.25) << "frames do not move the wall clock";

    engine::WallClock::Release();
    // Advance has no effect on a released clock, however large the amount.
    engine::WallClock::Advance(1e12);
    EXPECT_NEAR(engine::WallClock::UnixMilliseconds(), SystemMilliseconds(), 1000);
}

TEST(WallClockTest, ANewTestWorldStartsOnTheSystemClock) {
    // Freezing before the World exists shows that its construction releases the clock.
    engine::WallClock::Freeze(5);
    engine::testing::World world;
    EXPECT_FALSE(engine::WallClock::IsFrozen());
}

} // namespace

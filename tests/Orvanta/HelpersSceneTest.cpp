/*
 * Checks small helpers for clamping, squared plane distances, drawing a debug rectangle and
 * running an action at the end of a frame. The last two need a testing World, whose steps make
 * frames pass.
 */
#include "Orvanta/Helpers.h"
#include "engine/core/Component.h"
#include "engine/graphics/DebugLines.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::Vector3;

namespace {

TEST(HelpersScene, ClampTestsTheUpperBoundFirst) {
    // The bounds are reversed here: 5 is above the upper bound 0, so 0 is returned. Testing the
    // lower bound first would give 10.
    EXPECT_EQ(Helpers::Clamp(5, 10, 0), 0);
    EXPECT_EQ(Helpers::Clamp(-3, 0, 10), 0);
    EXPECT_EQ(Helpers::Clamp(12, 0, 10), 10);
    EXPECT_EQ(Helpers::Clamp(7, 0, 10), 7);
    EXPECT_EQ(Helpers::Clamp(std::string("m"), std::string("a"), std::string("k")), "k");
}

TEST(HelpersScene, PlaneDistancesAreSquaredAndIgnoreTheThirdAxis) {
    // 3 * 3 + 4 * 4 = 25 with no root taken; callers must compare it with a squared range.
    EXPECT_FLOAT_EQ(Helpers::DistanceXY({0, 0, 5}, {3, 4, -7}), 25);
    EXPECT_FLOAT_EQ(Helpers::DistanceXZ({0, 5, 0}, {3, -7, 4}), 25);
    EXPECT_FLOAT_EQ(Helpers::DistanceXZ({1, 0, 1}, {1, 9, 1}), 0);
}

TEST(HelpersScene, DrawRectangleDrawsBottomTopRightLeftForOneFrame) {
    engine::testing::World world;
    world.Step();
    Helpers::DrawRectangle({1, 2, 3, 4}, engine::Color::red());
    const auto lines = engine::DebugLines::Lines();
    ASSERT_EQ(lines.size(), 4u);
    // The rectangle is x, y, width, height, so {1, 2, 3, 4} spans x from 1 to 4 and y from 2 to 6.
    const Vector3 expected[4][2] = {
        {{1, 2, 0}, {4, 2, 0}}, {{1, 6, 0}, {4, 6, 0}}, {{4, 2, 0}, {4, 6, 0}}, {{1, 2, 0}, {1, 6, 0}}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].start, expected[i][0]) << "edge " << i;
        EXPECT_EQ(lines[i].end, expected[i][1]) << "edge " << i;
        EXPECT_EQ(lines[i].color, engine::Color::red());
    }
    world.Step();
    EXPECT_TRUE(engine::DebugLines::Lines().empty());
}

class Host : public engine::Component {};

TEST(HelpersScene, ActionAfterEndFrameCallsOnceAtTheEndOfTheFrame) {
    engine::testing::World world;
    auto& host = world.CreateObject("Host")->AddComponent<Host>();
    std::vector<int> calls;
    host.StartRoutine(Helpers::ActionAfterEndFrame([&] { calls.push_back(1); }));
    EXPECT_TRUE(calls.empty());
    // Three frames rather than one, so that an action repeated per frame would be counted more
    // than once.
    world.Step(3);
    EXPECT_EQ(calls.size(), 1u);
}

} // namespace

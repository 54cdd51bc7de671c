/*
 * Checks the static services for random numbers, application settings and time. Their state is
 * global, so each test makes a World first and counts on it to bring back starting values, such as
 * a frame count of zero and a target frame rate of -1. Time moves only when the test steps the
 * World or sets its realtime clock.
 */
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>
#include <set>

using engine::testing::World;

namespace {

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    World world;
    engine::Random::Seed(7);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(engine::Random::Range(0, 1000));
    engine::Random::Seed(7);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(engine::Random::Range(0, 1000), first[static_cast<std::size_t>(i)]);

    std::set<int> seen;
    // The integer range leaves out its upper bound, so only -2 to 2 can occur, and 2000 draws are
    // ample to hit all five. The float range may return its upper bound, hence the looser check.
    for (int i = 0; i < 2000; ++i) {
        int n = engine::Random::Range(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3);
        seen.insert(n);
        float f = engine::Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        float v = engine::Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        ASSERT_LE(engine::Random::insideUnitSphere().SqrMagnitude(), 1.0f);
        ASSERT_NEAR(engine::Random::onUnitSphere().Magnitude(), 1.0f, 1e-5f);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(engine::Random::Range(4, 4), 4);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(engine::Random::Range(5, 1), 5);
}

TEST(ApplicationTest, OpenURLPassesOnlyWebAndMailLinks) {
    World world;
    struct Case {
        const char* url;
        bool opened;
    };
    // The scheme is matched without regard to case. Other schemes, a web link with no host, and
    // text holding a space or a line break are refused.
    const Case cases[] = {
        {"https://example.com/terms", true},
        {"HTTP://example.com", true},
        {"mailto:team@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"--help", false},
        {"https://a.com/x y", false},
        {"https://a.com/\n--x", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Clearing per case ties the error count to one link: none when it is opened, exactly one
        // when it is refused.
        world.Log().Clear();
        EXPECT_EQ(engine::Application::OpenURL(c.url), c.opened) << c.url;
        EXPECT_EQ(world.Log().Contains(engine::LogLevel::Info, std::string("OpenURL ") + c.url), c.opened)
            << c.url;
        EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), c.opened ? 0 : 1) << c.url;
    }
}

TEST(ApplicationTest, SettingsAndQuit) {
    World world;
    EXPECT_EQ(engine::Application::targetFrameRate(), -1);
    engine::Application::SetTargetFrameRate(60);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_FALSE(engine::Application::IsQuitting());
    engine::Application::Quit();
    EXPECT_TRUE(engine::Application::IsQuitting());
}

TEST(TimeTest, ClocksAdvancePerFrameWithScaleAndCap) {
    World world;
    world.Step(30);
    EXPECT_EQ(engine::Time::frameCount(), 30u);
    EXPECT_NEAR(engine::Time::time(), 0.5, 1e-9);
    engine::Time::SetTimeScale(0.5f);
    world.Step(1, 0.1);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 0.1f);
    // The 2 s frame is cut to 1/3 s before scaling, so game time gains 1/6 s while real time gains
    // the full 2 s.
    world.Step(1, 2.0);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 1.0f / 3.0f) << "capped";
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 1.0f / 6.0f);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 0.5 + 0.1 + 2.0, 1e-9)
        << "real time is neither capped nor scaled";
    EXPECT_NEAR(engine::Time::unscaledTime(), 0.5 + 0.1 + 1.0 / 3.0, 1e-9);
    EXPECT_NEAR(engine::Time::time(), 0.5 + 0.05 + 1.0 / 6.0, 1e-9);

    // A negative scale is logged as an error and the earlier 0.5 stays in force.
    engine::Time::SetTimeScale(-1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "SetTimeScale"));

    // This sets the reading to 100 outright; the 2.6 s already elapsed are not added.
    world.SetRealtimeOffset(100);
    EXPECT_DOUBLE_EQ(engine::Time::realtimeSinceStartup(), 100);
    world.AdvanceRealtime(1.5);
    EXPECT_DOUBLE_EQ(engine::Time::realtimeSinceStartup(), 101.5);
    // The scale is still 0.5, so 60 frames for one second show that StepSeconds counts unscaled
    // time.
    EXPECT_EQ(world.StepSeconds(1.0), 60);
}

} // namespace

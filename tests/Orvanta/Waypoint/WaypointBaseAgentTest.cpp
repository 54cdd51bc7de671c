/*
 * Checks how an agent turns the points of a path asset into sampled positions, a position for a
 * fraction of the trail, and preview lines. Each test fills the fixture's path, makes an agent on
 * it and compares the results with the path's own points. Sampling and fraction queries differ on
 * purpose: samples on a straight segment are evenly spaced, while a fraction follows the cubic
 * curve there too. An open trail has one segment fewer than it has points; a closed one adds the
 * segment back to the first point.
 */
#include "AgentTestSupport.h"
#include "Orvanta/Waypoint/WaypointSimpleAgent.h"
#include "Orvanta/Waypoint/WaypointUtility.h"
#include "engine/math/Color32.h"
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

using engine::Vector3;
using Orvanta::Waypoint::Point;
using Orvanta::Waypoint::WaypointData;
using Orvanta::Waypoint::WaypointSimpleAgent;
using Orvanta::Waypoint::WaypointUtility;
using waypoint_test::FillLine;
using waypoint_test::MakeAgent;

// Compares each component within 1e-4, for positions that went through rounded fractions.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Points on the corners of a square with symmetric handles: every segment is curved.
void FillCurvedSquare(WaypointData& path, int count) {
    // The fifth point lies off the square and above its plane, so all three components matter.
    // `count` can be at most 5, the size of this array.
    const Vector3 corners[] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}, {-5, 3, 5}};
    for (int i = 0; i < count; ++i) {
        Point p;
        p.position = corners[i];
        p.tangent = {1, 0.5f, 2};
        path.AddPoint(p);
    }
}

class WaypointBaseAgentTest : public ::testing::Test {
protected:
    engine::testing::World world;
    WaypointData path;
};

struct SampleCountCase {
    int points;
    bool closed;
    int detail;
    // Segments times detail: 3 open points with detail 20 give 2 · 20 = 40, closed 3 · 20 = 60. A
    // detail of 0 or less gives none.
    std::size_t samples;
};

// GoogleTest finds this by argument lookup and uses it to show the parameter in its messages.
void PrintTo(const SampleCountCase& c, std::ostream* out) {
    *out << c.points << (c.closed ? " closed" : " open") << " points, detail " << c.detail;
}

class PathSampling : public WaypointBaseAgentTest, public ::testing::WithParamInterface<SampleCountCase> {};

TEST_P(PathSampling, EndsEverySegmentExactlyOnItsWaypoint) {
    const SampleCountCase& c = GetParam();
    FillCurvedSquare(path, c.points);
    auto& agent = MakeAgent(world, &path, {}, [&](WaypointSimpleAgent& a) {
        a.SetCompleteTrail(c.closed);
        a.SetTrailDetailLevel(c.detail);
    });
    const std::vector<Vector3> samples = agent.GetInterpolationPoints();
    ASSERT_EQ(samples.size(), c.samples);
    // Recovers the number of segments from the expected count. The guard avoids dividing by a
    // detail of 0; such cases expect no samples, so the loop below does not run.
    const int segments = static_cast<int>(c.samples) / (c.detail > 0 ? c.detail : 1);
    // A segment's start is not sampled, so segment k ends at index k · detail - 1. For 3 closed
    // points with detail 20, k = 3 reads sample 59 and, as 3 % 3 = 0, compares it with the first
    // waypoint.
    for (int k = 1; k <= segments; ++k)
        EXPECT_EQ(samples[static_cast<std::size_t>(k * c.detail - 1)], path[k % c.points].position)
            << "waypoint " << k;
}

INSTANTIATE_TEST_SUITE_P(Paths, PathSampling,
                         ::testing::Values(SampleCountCase{3, false, 20, 40},
                                           SampleCountCase{3, true, 20, 60}, SampleCountCase{5, false, 1, 4},
                                           SampleCountCase{2, true, 3, 6}, SampleCountCase{1, false, 20, 0},
                                           SampleCountCase{1, true, 4, 4}, SampleCountCase{3, false, 0, 0},
                                           SampleCountCase{3, true, -2, 0}));

TEST_F(WaypointBaseAgentTest, SamplesStraightAndCurvedSegmentsAsTheUtilityDoes) {
    path.AddPoint(Point(Vector3(0, 0, 0)));
    path.AddPoint(Point(Vector3(4, 0, 0)));
    Point curved(Vector3(4, 0, 4));
    // The handle sits on the last point alone, so the first segment stays straight and the second
    // is curved.
    curved.tangentL = {2, 0, 0};
    path.AddPoint(curved);
    auto& agent = MakeAgent(world, &path, {}, [](WaypointSimpleAgent& a) { a.SetTrailDetailLevel(4); });
    const std::vector<Vector3> samples = agent.GetInterpolationPoints();
    ASSERT_EQ(samples.size(), 8u);
    // The first sample is one step in, at 4 / 4 = 1, not at the starting point.
    EXPECT_EQ(samples[0], Vector3(1, 0, 0));
    EXPECT_EQ(samples[1], Vector3(2, 0, 0));
    const std::vector<Vector3> second = WaypointUtility::GetInterpolationPoints(path[1], path[2], 4);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(samples[4 + i], second[i]);
    EXPECT_NE(samples[5], Vector3(4, 0, 2)); // the handle bends the second segment
}

TEST_F(WaypointBaseAgentTest, WaypointsAreTheAssetsOwnPoints) {
    FillLine(path, {0, 5, 9});
    auto& agent = MakeAgent(world, &path);
    const std::vector<const Point*> waypoints = agent.GetWaypoints();
    ASSERT_EQ(waypoints.size(), 3u);
    // Addresses are compared, so copies with equal values would fail.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(waypoints[static_cast<std::size_t>(i)], &path[i]);
}

TEST_F(WaypointBaseAgentTest, WithoutAPathThereIsNothingToFollow) {
    auto& agent = MakeAgent(world, nullptr, {3, 4, 5});
    EXPECT_TRUE(agent.GetInterpolationPoints().empty());
    EXPECT_TRUE(agent.GetWaypoints().empty());
    // With no path, and below with an empty one, the answer is the agent's own position.
    EXPECT_EQ(agent.GetPositionOnTrail(0.5f, false), Vector3(3, 4, 5));
    auto& onEmpty = MakeAgent(world, &path, {1, 1, 1});
    EXPECT_EQ(onEmpty.GetPositionOnTrail(0.5f, true), Vector3(1, 1, 1));
}

struct TrailCase {
    float fractor;
    bool loop;
    int waypoint; // the waypoint the fraction lands on exactly
};

void PrintTo(const TrailCase& c, std::ostream* out) {
    *out << "fraction " << c.fractor << (c.loop ? " looped" : "");
}

class PositionOnTrail : public WaypointBaseAgentTest, public ::testing::WithParamInterface<TrailCase> {};

// Five curved points: an open query spans 4 segments (s = 4 f), a looped one 5 (s = 5 f).
TEST_P(PositionOnTrail, LandsOnTheWaypointOfTheWrappedFraction) {
    const TrailCase& c = GetParam();
    FillCurvedSquare(path, 5);
    // The detail level is left at its default, as the fraction is evaluated on the curve itself.
    auto& agent = MakeAgent(world, &path);
    ExpectNear(agent.GetPositionOnTrail(c.fractor, c.loop), path[c.waypoint].position);
}

// A fraction of exactly 1 is not wrapped: on an open trail it is the last point, whereas 2 wraps
// to 0 and gives the first. Looped, 1 is the end of the closing segment and so the first point
// again; 1.6 wraps to 0.6, and 5 · 0.6 = 3.
INSTANTIATE_TEST_SUITE_P(Fractions, PositionOnTrail,
                         ::testing::Values(TrailCase{0, false, 0}, TrailCase{0.5f, false, 2},
                                           TrailCase{1, false, 4}, TrailCase{1, true, 0},
                                           TrailCase{0.2f, true, 1}, TrailCase{0.8f, true, 4},
                                           TrailCase{1.25f, false, 1},  // wraps to 0.25
                                           TrailCase{-0.25f, false, 3}, // wraps to 0.75
                                           TrailCase{-1.5f, false, 2},  // wraps to 0.5
                                           TrailCase{2, false, 0}, TrailCase{-1, true, 0},
                                           TrailCase{1.6f, true, 3}));

TEST_F(WaypointBaseAgentTest, PositionOnTrailFollowsTheCubicCurveAlsoOnStraightSegments) {
    FillLine(path, {0, 10, 20});
    auto& agent = MakeAgent(world, &path);
    // The middle point of a 3-point path exactly; inside the first segment 10 (3 t² - 2 t³), not 10 t.
    EXPECT_EQ(agent.GetPositionOnTrail(0.5f, false), Vector3(10, 0, 0));
    // Two open segments give s = 2 · 0.25 = 0.5, where 10 (3 · 0.25 - 2 · 0.125) = 5 agrees with
    // even spacing. The next query has s = 0.25 and gives 1.5625 instead of 2.5, which tells the
    // two apart.
    ExpectNear(agent.GetPositionOnTrail(0.25f, false), Vector3(5, 0, 0));
    ExpectNear(agent.GetPositionOnTrail(0.125f, false), Vector3(1.5625f, 0, 0));
    // Looped, the closing segment runs from the last point back to the first.
    ExpectNear(agent.GetPositionOnTrail(5.0f / 6, true), Vector3(10, 0, 0));
}

// Pins the values an agent has when nothing is configured, so a changed default shows up here.
TEST_F(WaypointBaseAgentTest, AuthoredDefaults) {
    auto& agent = MakeAgent(world, nullptr);
    EXPECT_FALSE(agent.CompleteTrail());
    EXPECT_TRUE(agent.DrawTrailAA());
    EXPECT_TRUE(agent.DrawTrailGizmos());
    EXPECT_TRUE(agent.DrawTrail());
    EXPECT_EQ(agent.TrailAAWidth(), 10);
    EXPECT_EQ(agent.TrailDetailLevel(), 20);
    EXPECT_EQ(agent.TrailColor(), engine::Color::white());
    EXPECT_EQ(agent.PointColor(), engine::Color32(18, 192, 232, 255).ToColor());
    // The HSV numbers are passed exactly as written, not scaled to 0..1.
    EXPECT_EQ(agent.SelectedPointColor(), engine::Color::HSVToRGB(33, 77, 90));
    EXPECT_EQ(agent.TangentColor(), engine::Color::HSVToRGB(145, 73, 96));
    EXPECT_FALSE(agent.PlayOnAwake());
    EXPECT_FALSE(agent.IsPlaying());
    EXPECT_EQ(agent.OriginSpeed(), 0.0f);
    EXPECT_EQ(agent.RotationType(), Orvanta::Waypoint::RotateType::LookAt);
    EXPECT_EQ(agent.RotationSpeed(), 0.01f);
}

TEST_F(WaypointBaseAgentTest, TrailPreviewDrawsEachSegmentWhenEverySwitchIsOn) {
    FillLine(path, {0, 10, 20});
    path[1].tangent = {0, 0, 3};
    // The middle point alone gets a handle, which curves both segments that meet there.
    path[1].uniqueTangent = true;
    auto& agent = MakeAgent(world, &path, {}, [](WaypointSimpleAgent& a) { a.SetTrailDetailLevel(5); });
    // Counts the calls to the line callback; a curved segment costs one line per detail step.
    auto lines = [&] {
        int count = 0;
        agent.DrawTrailPreview([&](const Vector3&, const Vector3&) { ++count; });
        return count;
    };
    EXPECT_EQ(lines(), 5 + 5); // both segments touch the curved point
    agent.SetCompleteTrail(true);
    EXPECT_EQ(lines(), 5 + 5 + 1); // the closing segment is straight: one line
    agent.SetDrawTrail(false);
    EXPECT_EQ(lines(), 0);
    // Each switch is turned back on before the next is turned off, so every zero has a single
    // cause.
    agent.SetDrawTrail(true);
    agent.SetDrawTrailGizmos(false);
    EXPECT_EQ(lines(), 0);
    agent.SetDrawTrailGizmos(true);
    agent.SetTrailDetailLevel(0);
    // A detail of 0 suppresses the straight closing segment too, although that needs one line
    // whatever the detail.
    EXPECT_EQ(lines(), 0);
}

} // namespace

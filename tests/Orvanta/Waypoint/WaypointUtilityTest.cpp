/*
 * Checks the curve arithmetic between two waypoints: choosing control points from their handles,
 * evaluating Bezier curves, sampling a segment and drawing it as lines. Small helpers build points
 * in either handle mode, and expected values are worked out by hand. Sampling and drawing are tied
 * together at the end, where the drawn pieces must meet the sampled points. Segments with
 * negligible handles are treated as straight throughout, which changes both the spacing of samples
 * and the number of lines.
 */
#include "Orvanta/Waypoint/WaypointUtility.h"
#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using engine::Vector3;
using Orvanta::Waypoint::Point;
using Orvanta::Waypoint::WaypointUtility;

// The default constructor leaves uniqueTangent on, so the single tangent serves both sides of the
// point.
Point Symmetric(Vector3 position, Vector3 tangent) {
    Point p;
    p.position = position;
    p.tangent = tangent;
    return p;
}

// Building from a position turns uniqueTangent off, so the left and right handles are read
// instead.
Point TwoHandles(Vector3 position, Vector3 left, Vector3 right) {
    Point p(position);
    p.tangentL = left;
    p.tangentR = right;
    return p;
}

// The tolerance of 1e-5 allows for float rounding in computed samples; exact results are checked
// with EXPECT_EQ instead.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

struct SamplingCase {
    const char* name;
    Point a;
    Point b;
    int detail;
    std::vector<Vector3> expected;
};

void PrintTo(const SamplingCase& c, std::ostream* out) {
    *out << c.name;
}

// The start is left out of the samples, so joining segments end to end does not store a shared
// waypoint twice. A positive detail gives exactly that many samples, and zero or less gives none.
class SegmentSampling : public ::testing::TestWithParam<SamplingCase> {};

TEST_P(SegmentSampling, GivesTheSamplesAfterTheStartUpToTheEnd) {
    const SamplingCase& c = GetParam();
    std::vector<Vector3> samples = WaypointUtility::GetInterpolationPoints(c.a, c.b, c.detail);
    ASSERT_EQ(samples.size(), c.expected.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        ExpectNear(samples[i], c.expected[i]);
    // The end point is exact, not merely close.
    if (!samples.empty()) {
        // An agent following the samples is compared exactly with its waypoint's position, so the
        // last sample may carry no rounding error.
        EXPECT_EQ(samples.back(), c.b.position);
    }
}

// The curved case: C1 = (1, 0, 0) and C2 = (4, -1, 0), so at t = 1/2 the curve is at
// (A + 3 C1 + 3 C2 + B) / 8 = (19/8, -3/8, 0).
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentSampling,
    ::testing::Values(
        SamplingCase{"NoSamplesForDetailZero", Point(Vector3(0, 0, 0)), Point(Vector3(4, 0, 0)), 0, {}},
        SamplingCase{"NoSamplesForNegativeDetail", Point(Vector3(0, 0, 0)), Point(Vector3(4, 0, 0)), -3, {}},
        SamplingCase{"DetailOneIsTheEndOnly",
                     Symmetric({0, 0, 0}, {0, 5, 0}),
                     Symmetric({4, 0, 0}, {0, 5, 0}),
                     1,
                     {{4, 0, 0}}},
        SamplingCase{"ZeroSymmetricHandlesAreStraight",
                     Symmetric({0, 0, 0}, {}),
                     Symmetric({4, 8, 0}, {}),
                     4,
                     {{1, 2, 0}, {2, 4, 0}, {3, 6, 0}, {4, 8, 0}}},
        SamplingCase{"ZeroSideHandlesAreStraight",
                     Point(Vector3(0, 0, 0)),
                     Point(Vector3(0, 0, 8)),
                     4,
                     {{0, 0, 2}, {0, 0, 4}, {0, 0, 6}, {0, 0, 8}}},
        SamplingCase{"TinyHandlesCountAsNone",
                     Symmetric({0, 0, 0}, {1e-6f, 0, 0}),
                     TwoHandles({4, 0, 0}, {0, 1e-6f, 0}, {3, 3, 3}),
                     4,
                     {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}},
        SamplingCase{"HandlesMakeACurve",
                     Symmetric({0, 0, 0}, {1, 0, 0}),
                     Symmetric({4, 0, 0}, {0, 1, 0}),
                     2,
                     {{19.0f / 8, -3.0f / 8, 0}, {4, 0, 0}}}),
    [](const ::testing::TestParamInfo<SamplingCase>& info) { return std::string(info.param.name); });

// The incoming control point is position minus tangent, which keeps the curve's direction through
// the point: (2, 3, 4) with tangent (1, 0, 0) gives (3, 3, 4) going out and (1, 3, 4) coming in.
TEST(WaypointUtility, SymmetricHandleIsOutgoingAsStoredAndIncomingNegated) {
    Point p = Symmetric({2, 3, 4}, {1, 0, 0});
    // Filled with values that would show in the results if the side handles were read in this
    // mode.
    p.tangentL = {9, 9, 9};
    p.tangentR = {-9, -9, -9};
    EXPECT_EQ(WaypointUtility::OutgoingControlPoint(p), Vector3(3, 3, 4));
    EXPECT_EQ(WaypointUtility::IncomingControlPoint(p), Vector3(1, 3, 4));

    Point sides = TwoHandles({2, 3, 4}, {0, -1, 0}, {0, 0, 2});
    sides.tangent = {7, 7, 7};
    EXPECT_EQ(WaypointUtility::OutgoingControlPoint(sides), Vector3(2, 3, 6));
    // The left handle is added as stored, not negated: (2, 3, 4) + (0, -1, 0) = (2, 2, 4).
    EXPECT_EQ(WaypointUtility::IncomingControlPoint(sides), Vector3(2, 2, 4));
}

TEST(WaypointUtility, BezierFormulas) {
    // The z values differ greatly in size on purpose. Floats near 30000 are about 0.002 apart, so
    // a formula such as a + (b - a) could not return -0.01 exactly.
    const Vector3 a(0.1f, -7, 3e4f), ta(5, 5, 5), tb(-2, 0.3f, 1), b(1.7f, 2.9f, -0.01f);
    EXPECT_EQ(WaypointUtility::CubicBezier(a, ta, tb, b, 0), a);
    // Exactly the end point: no rounding error may creep in at t = 1.
    Vector3 end = WaypointUtility::CubicBezier(a, ta, tb, b, 1);
    // Components are compared one by one, so the result does not depend on how Vector3 defines
    // equality.
    EXPECT_EQ(end.x, b.x);
    EXPECT_EQ(end.y, b.y);
    EXPECT_EQ(end.z, b.z);
    ExpectNear(WaypointUtility::CubicBezier({0, 0, 0}, {1, 0, 0}, {4, -1, 0}, {4, 0, 0}, 0.5f),
               {19.0f / 8, -3.0f / 8, 0});
    // (A + 2 T + B) / 4 at the middle.
    ExpectNear(WaypointUtility::QuadraticBezier({0, 0, 0}, {2, 4, 0}, {4, 0, 0}, 0.5f), {2, 2, 0});
    ExpectNear(WaypointUtility::QuadraticBezier({0, 0, 0}, {2, 4, 0}, {4, 0, 0}, 1), {4, 0, 0});
}

using Lines = std::vector<std::pair<Vector3, Vector3>>;

// Collects the lines in the order the callback receives them, so tests can check how they join.
Lines Draw(const Point& a, const Point& b, int detail) {
    Lines lines;
    WaypointUtility::DrawCurve(
        a, b, detail, [&](const Vector3& start, const Vector3& end) { lines.emplace_back(start, end); });
    return lines;
}

// A straight segment needs no subdivision, so detail is ignored, even at 0 or -1, where sampling
// the same segment gives nothing.
TEST(WaypointUtility, DrawCurveDrawsAStraightSegmentAsOneLineWhateverTheDetail) {
    const Point a(Vector3(0, 0, 0)), b(Vector3(4, 0, 0));
    for (int detail : {0, -1, 1, 7}) {
        Lines lines = Draw(a, b, detail);
        ASSERT_EQ(lines.size(), 1u) << "detail " << detail;
        EXPECT_EQ(lines[0].first, a.position);
        EXPECT_EQ(lines[0].second, b.position);
    }
}

TEST(WaypointUtility, DrawCurveChainsDetailPiecesAlongACurve) {
    const Point a = Symmetric({0, 0, 0}, {1, 0, 0}), b = Symmetric({4, 0, 0}, {0, 1, 0});
    // On a curve detail does count, and zero pieces means no line at all.
    EXPECT_TRUE(Draw(a, b, 0).empty());
    Lines lines = Draw(a, b, 3);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].first, a.position);
    // Exact equality matters here: each piece must start at the very point where the one before it
    // ended, or the drawn curve would have gaps.
    EXPECT_EQ(lines[1].first, lines[0].second);
    EXPECT_EQ(lines[2].first, lines[1].second);
    EXPECT_EQ(lines[2].second, b.position);
    std::vector<Vector3> samples = WaypointUtility::GetInterpolationPoints(a, b, 3);
    for (std::size_t i = 0; i < 3; ++i)
        ExpectNear(lines[i].second, samples[i]);
}

} // namespace

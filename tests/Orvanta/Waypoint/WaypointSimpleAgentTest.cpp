/*
 * Steps agents along waypoint paths in a test world and checks where they stand, how they turn and
 * which events they raise on which frame. MakeAgent applies a configuring callback, an EventLog
 * subscribes to the agent, and world.Step then runs frames of 1/60 s. Within a tick the agent
 * first handles an arrival made in the tick before, raising its events, and then moves, so an
 * event comes one frame after its waypoint is reached. Samples are fixed when the agent wakes,
 * which is why the path is filled before MakeAgent.
 */
#include "Orvanta/Waypoint/WaypointSimpleAgent.h"
#include "AgentTestSupport.h"
#include "Orvanta/RegisterTypes.h"
#include "Orvanta/Waypoint/WaypointRecorder.h"
#include "engine/RegisterEngineTypes.h"
#include "engine/core/Time.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/AllocationCounter.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::testing::AllocationCounter;
using Orvanta::Waypoint::CameToPointEventArgs;
using Orvanta::Waypoint::Point;
using Orvanta::Waypoint::RotateType;
using Orvanta::Waypoint::WaypointData;
using Orvanta::Waypoint::WaypointSimpleAgent;
using waypoint_test::FillLine;
using waypoint_test::MakeAgent;

// Far more than a sample spacing per frame: the agent lands on one sample per tick.
constexpr float sampleAFrame = 1000;

// One event as the handler saw it. detailIndex counts samples, so with 20 samples per segment
// waypoint 1 goes with 20 and waypoint 2 with 40.
struct Reported {
    std::string event;
    std::uint64_t frame;
    int detailIndex;
    int waypointIndex;
    int pointId;

    // Lets whole event lists be compared at once, so a missing, repeated or late event fails the
    // same check.
    bool operator==(const Reported&) const = default;
};

// Used by GoogleTest for failure messages; the first closed-path event prints as waypoint@21(20,
// 1, id 1).
std::ostream& operator<<(std::ostream& out, const Reported& r) {
    return out << r.event << "@" << r.frame << "(" << r.detailIndex << ", " << r.waypointIndex << ", id "
               << r.pointId << ")";
}

// Records the agent's events and checks, at each, what the handler sees.
class EventLog {
public:
    // The handlers are bound to this object's address, so a log has to stay where it was built
    // while its agent can still raise events.
    explicit EventLog(WaypointSimpleAgent& a) : agent(a) {
        agent.OnWaypointComplete.Add<&EventLog::Waypoint>(this);
        agent.OnPathComplete.Add<&EventLog::Path>(this);
    }
    std::vector<Reported> events;
    // Optional reaction, run inside the waypoint event, through which a test changes the agent in
    // the middle of a tick.
    std::function<void(WaypointSimpleAgent&)> onWaypoint;

private:
    void Waypoint(engine::Object* sender, const CameToPointEventArgs& e) {
        // Recording comes before the reaction, so the checks see the agent as it was when the
        // event was raised.
        Record("waypoint", sender, e);
        if (onWaypoint) onWaypoint(agent);
    }
    void Path(engine::Object* sender, const CameToPointEventArgs& e) { Record("path", sender, e); }
    void Record(const char* event, engine::Object* sender, const CameToPointEventArgs& e) {
        EXPECT_EQ(sender, &agent);
        // A failed ASSERT returns from Record only: the event is then left out of the list, and
        // the null point is not dereferenced below.
        ASSERT_NE(e.Point, nullptr);
        // The index is already the reported one, and the agent stands on that waypoint.
        EXPECT_EQ(agent.WaypointIndex(), e.WaypointIndex);
        // The event is raised before the tick's move, so the agent still stands on the waypoint;
        // raised after the move, it would already be on its way to the next sample.
        EXPECT_EQ(agent.transform().position(), e.Point->position);
        events.push_back(
            {event, engine::Time::frameCount(), e.DetailWaypointIndex, e.WaypointIndex, e.Point->id});
    }
    WaypointSimpleAgent& agent;
};

class WaypointSimpleAgentTest : public ::testing::Test {
protected:
    engine::testing::World world;
    WaypointData path;
};

// One path shape with the full list of events it must give and the state the agent must settle
// into.
struct EndCase {
    const char* name;
    bool closed;
    int detail;
    std::vector<Reported> events;
    Vector3 rest;
    int finalWaypointIndex;
    float finalDistance;
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

class PathEnd : public WaypointSimpleAgentTest, public ::testing::WithParamInterface<EndCase> {};

// Waypoints at x = 0, 10, 20; the agent starts on waypoint 0 and takes one sample a tick, so sample n
// is reached on frame n + 1 and the arrival there is seen on frame n + 2.
TEST_P(PathEnd, ReportsEachWaypointOnceAndTheEndOnce) {
    const EndCase& c = GetParam();
    FillLine(path, {0, 10, 20});
    // The settings go in through the callback because the samples are built from the values
    // present at wake; later changes to detail or closing have no effect on them.
    auto& agent = MakeAgent(world, &path, {}, [&](WaypointSimpleAgent& a) {
        a.SetCompleteTrail(c.closed);
        a.SetTrailDetailLevel(c.detail);
        a.SetOriginSpeed(sampleAFrame);
        a.SetPlayOnAwake(true);
    });
    EventLog log(agent);
    EXPECT_EQ(agent.NormalizeDistanceTraveled(), 0.0f);
    // A closed path of three waypoints has 3 * detail samples and an open one 2 * detail. Running
    // to 4 * detail + 10 frames leaves time after the end for a repeated event to show up.
    world.Step(4 * c.detail + 10);
    EXPECT_EQ(log.events, c.events);
    EXPECT_EQ(agent.transform().position(), c.rest);
    EXPECT_EQ(agent.WaypointIndex(), c.finalWaypointIndex);
    // The distance is the sample index over the sample count. Closed with detail 20 there are 60
    // samples and the index rests on the last, 59, giving 59/60; open, the index ends at the
    // count, 40 of 40, giving 1.
    EXPECT_FLOAT_EQ(agent.NormalizeDistanceTraveled(), c.finalDistance);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathEnd,
    ::testing::Values(
        // Closed: the last waypoint is reported, then the agent flies back to waypoint 0 and rests.
        EndCase{"Closed",
                true,
                20,
                {{"waypoint", 21, 20, 1, 1}, {"waypoint", 41, 40, 2, 2}, {"path", 41, 40, 2, 2}},
                {0, 0, 0},
                2,
                59.0f / 60},
        // Open: reaching the last sample reports the last waypoint, then the end; it rests there.
        EndCase{"Open",
                false,
                20,
                {{"waypoint", 21, 20, 1, 1}, {"waypoint", 41, 40, 2, 2}, {"path", 41, 40, 2, 2}},
                {20, 0, 0},
                2,
                1},
        // One sample per segment: every index is a multiple of the detail, still nothing repeats.
        EndCase{"ClosedOneSample",
                true,
                1,
                {{"waypoint", 2, 1, 1, 1}, {"waypoint", 3, 2, 2, 2}, {"path", 3, 2, 2, 2}},
                {0, 0, 0},
                2,
                2.0f / 3},
        EndCase{"OpenOneSample",
                false,
                1,
                {{"waypoint", 2, 1, 1, 1}, {"waypoint", 3, 2, 2, 2}, {"path", 3, 2, 2, 2}},
                {20, 0, 0},
                2,
                1}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// A change made inside the waypoint event, with the positions that show whether it acts in the
// same tick or in the next.
struct ReactionCase {
    const char* name;
    std::function<void(WaypointSimpleAgent&)> reaction;
    float afterEventFrame; // x after the frame that reported waypoint 1
    float oneFrameLater;
    bool playing;
};

void PrintTo(const ReactionCase& c, std::ostream* out) {
    *out << c.name;
}

class HandlerReaction : public WaypointSimpleAgentTest, public ::testing::WithParamInterface<ReactionCase> {};

// Waypoints at x = 0, 1, 2 with samples 0.5 apart; at speed 3 a frame moves 0.05, at 15 it moves 0.25.
TEST_P(HandlerReaction, TakesEffectAsTheTickOrderSays) {
    const ReactionCase& c = GetParam();
    FillLine(path, {0, 1, 2});
    auto& agent = MakeAgent(world, &path, {}, [](WaypointSimpleAgent& a) {
        a.SetTrailDetailLevel(2);
        a.SetOriginSpeed(3);
        a.Play();
    });
    EventLog log(agent);
    log.onWaypoint = c.reaction;
    // Stops right after the step that raised the first event, without fixing its frame number,
    // since sums of 0.05 may round. The limit of 100 ends the loop if no event comes; about 21
    // frames are needed.
    for (int frame = 0; frame < 100 && log.events.empty(); ++frame)
        world.Step();
    ASSERT_EQ(log.events.size(), 1u);
    // The raising tick starts at x = 1 and still moves: by 15/60 = 0.25 to 1.25 after the speed
    // change, by 3/60 = 0.05 to 1.05 after Stop.
    EXPECT_NEAR(agent.transform().position().x, c.afterEventFrame, 1e-5f);
    world.Step();
    EXPECT_NEAR(agent.transform().position().x, c.oneFrameLater, 1e-5f);
    EXPECT_EQ(agent.IsPlaying(), c.playing);
    EXPECT_EQ(agent.WaypointIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Reactions, HandlerReaction,
    ::testing::Values(
        // The new speed already drives the move of the tick that raised the event.
        ReactionCase{"SpeedChange", [](WaypointSimpleAgent& a) { a.SetOriginSpeed(15); }, 1.25f, 1.5f, true},
        // Stop takes effect from the next tick: the raising tick still moves at the old speed.
        ReactionCase{"Stop", [](WaypointSimpleAgent& a) { a.Stop(); }, 1.05f, 1.05f, false}),
    [](const ::testing::TestParamInfo<ReactionCase>& info) { return std::string(info.param.name); });

// At speed 15 a frame moves 0.25, half a sample spacing: sample n is reached on frame 2n + 2.
TEST_F(WaypointSimpleAgentTest, StopThenPlayResumesTowardTheSameSampleWithoutRepeatingEvents) {
    FillLine(path, {0, 10, 20});
    auto& agent = MakeAgent(world, &path, {}, [](WaypointSimpleAgent& a) {
        a.SetOriginSpeed(15);
        a.Play();
    });
    EventLog log(agent);
    world.Step(41); // waypoint 1 reported on frame 41, halfway to sample 20 after it
    // The second Stop, like the second Play below, must change nothing.
    agent.Stop();
    agent.Stop();
    EXPECT_NEAR(agent.transform().position().x, 10.25f, 1e-4f);
    world.Step(30);
    EXPECT_NEAR(agent.transform().position().x, 10.25f, 1e-4f);
    agent.Play();
    agent.Play();
    // This is frame 72. The 30 stopped frames delay the rest by exactly that much: sample 39, at x
    // = 20, is reached on frame 110 instead of 80 and reported on 111.
    world.Step(1);
    EXPECT_EQ(agent.transform().position(), Vector3(10.5f, 0, 0)); // the sample it was heading for
    world.Step(60);
    const std::vector<Reported> expected{
        {"waypoint", 41, 20, 1, 1}, {"waypoint", 111, 40, 2, 2}, {"path", 111, 40, 2, 2}};
    EXPECT_EQ(log.events, expected);
}

TEST_F(WaypointSimpleAgentTest, StaysStoppedUntilPlayUnlessPlayOnAwake) {
    FillLine(path, {0, 10});
    auto& idle = MakeAgent(world, &path, {0, 0, 0}, [](WaypointSimpleAgent& a) { a.SetOriginSpeed(6); });
    auto& eager = MakeAgent(world, &path, {0, 0, 0}, [](WaypointSimpleAgent& a) {
        a.SetOriginSpeed(6);
        a.SetPlayOnAwake(true);
    });
    world.Step(5);
    EXPECT_EQ(idle.transform().position(), Vector3::zero());
    // Speed 6 moves 6/60 = 0.1 a frame, so five frames give 0.5. The idle agent covers its first
    // 0.1 only in the frame after Play, so the waiting time is not made up.
    EXPECT_NEAR(eager.transform().position().x, 0.5f, 1e-5f);
    idle.Play();
    world.Step(1);
    EXPECT_NEAR(idle.transform().position().x, 0.1f, 1e-5f);
}

TEST_F(WaypointSimpleAgentTest, WithoutSamplesTheAgentNeverMoves) {
    path.AddPoint(Point(Vector3(5, 0, 0))); // an open path of one point has no segment
    auto configure = [](WaypointSimpleAgent& a) {
        a.SetOriginSpeed(10);
        a.SetPlayOnAwake(true);
        a.SetRotationType(RotateType::WaypointsData);
        a.SetRotationSpeed(90);
    };
    // A missing path and a path too short for a segment must behave alike: both leave the sample
    // list empty.
    auto& noPath = MakeAgent(world, nullptr, {1, 2, 3}, configure);
    auto& onePoint = MakeAgent(world, &path, {1, 2, 3}, configure);
    world.Step(10);
    for (WaypointSimpleAgent* agent : {&noPath, &onePoint}) {
        EXPECT_EQ(agent->transform().position(), Vector3(1, 2, 3));
        EXPECT_EQ(agent->transform().rotation(), Quaternion::identity());
        EXPECT_EQ(agent->WaypointIndex(), 0);
        // With no samples, index over count would be 0/0; the result has to be a plain 0.
        EXPECT_EQ(agent->NormalizeDistanceTraveled(), 0.0f);
    }
}

TEST_F(WaypointSimpleAgentTest, WaypointsDataTurnsTowardWaypointZeroEvenAtSpeedZero) {
    FillLine(path, {0, 10});
    path[0].rotation = {0, 90, 0};
    auto& agent = MakeAgent(world, &path, {3, 0, 3}, [](WaypointSimpleAgent& a) {
        a.SetRotationType(RotateType::WaypointsData);
        a.SetRotationSpeed(30); // degrees per second
        a.Play();
    });
    world.Step(1);
    // 30 degrees per second is 0.5 degrees a frame. The full 90 degrees take 180 frames, so the
    // 201 run in total are enough, and the turn must stop at the target instead of passing it.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), agent.transform().rotation()), 0.5f, 1e-3f);
    world.Step(200);
    EXPECT_EQ(agent.transform().rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(agent.transform().position(), Vector3(3, 0, 3));
}

TEST_F(WaypointSimpleAgentTest, WaypointsDataTakesTheRotationOfTheWaypointLastPassed) {
    FillLine(path, {0, 10, 20});
    path[1].rotation = {0, -90, 0};
    auto& agent = MakeAgent(world, &path, {}, [](WaypointSimpleAgent& a) {
        a.SetRotationType(RotateType::WaypointsData);
        // 10000/60 is about 167 degrees a frame, more than the 90 needed, so the turn finishes in
        // the tick that begins it and shows exactly when the target changes.
        a.SetRotationSpeed(10000);
        a.SetOriginSpeed(sampleAFrame);
        a.Play();
    });
    // On frame 20 the agent has reached waypoint 1 but not yet handled the arrival, so waypoint
    // 0's rotation still applies. Frame 21 handles it and turns in the same tick.
    world.Step(20);
    EXPECT_EQ(agent.transform().rotation(), Quaternion::identity());
    world.Step(1);
    EXPECT_EQ(agent.transform().rotation(), Quaternion::Euler(0, -90, 0));
}

TEST_F(WaypointSimpleAgentTest, LookAtBlendsTowardTheHeadingByRotationSpeedTimesDeltaTime) {
    FillLine(path, {0, 10});
    // Neither the rotation type nor the rotation speed is set, so the defaults are what this
    // measures.
    auto& agent = MakeAgent(world, &path, {}, [](WaypointSimpleAgent& a) {
        a.SetOriginSpeed(1);
        a.Play();
    });
    world.Step(1);
    // Heading +X from forward +Z; a factor of 0.01 / 60 of that quarter turn is a tiny yaw.
    const Quaternion expected =
        Quaternion::Lerp(Quaternion::identity(), Quaternion::LookRotation({1, 0, 0}), 0.01f / 60);
    const Quaternion actual = agent.transform().rotation();
    EXPECT_NEAR(actual.y, expected.y, 1e-7f);
    EXPECT_NEAR(actual.w, expected.w, 1e-7f);
    // The expected y is about 0.7071 * 0.01 / 60 = 0.000118. The lower bound shows that a turn
    // took place at all, however small.
    EXPECT_GT(actual.y, 1e-4f);
}

TEST_F(WaypointSimpleAgentTest, LookAtFollowsTheObjectWhenSomethingElseMovesIt) {
    FillLine(path, {0, 100});
    auto& agent = MakeAgent(world, &path, {}, [](WaypointSimpleAgent& a) {
        // One sample per segment keeps the target at x = 100 throughout, so only the agent's own
        // position can change the heading.
        a.SetTrailDetailLevel(1);
        a.SetOriginSpeed(1);
        a.SetRotationSpeed(60); // a factor of 1 at 1/60 s: the agent faces its heading at once
        a.Play();
    });
    world.Step(3);
    EXPECT_EQ(agent.transform().rotation(), Quaternion::LookRotation({1, 0, 0}));
    // From (50, 0, -50) the target lies at equal distances along +X and +Z, a yaw of 45 degrees
    // with y = sin(22.5°), about 0.38. A heading kept from before the jump would give about 0.71.
    agent.transform().SetPosition({50, 0, -50});
    world.Step(1);
    const Vector3 position = agent.transform().position();
    EXPECT_EQ(agent.transform().rotation(), Quaternion::LookRotation(Vector3(100, 0, 0) - position));
    EXPECT_GT(agent.transform().rotation().y, 0.3f); // about 45 degrees, not the earlier 90
    EXPECT_LT(agent.transform().rotation().y, 0.4f);
}

TEST_F(WaypointSimpleAgentTest, DetailLevelChangedAfterWakeDoesNotShiftWaypointIndices) {
    FillLine(path, {0, 10, 20});
    auto& agent = MakeAgent(world, &path, {}, [](WaypointSimpleAgent& a) {
        a.SetOriginSpeed(sampleAFrame);
        a.Play();
    });
    EventLog log(agent);
    // Both setters are called after the samples exist. Waypoints must still come every 20 samples,
    // as at wake, and the path must stay open and end at x = 20; using the new detail of 0 would
    // break the index arithmetic.
    agent.SetTrailDetailLevel(0);
    agent.SetCompleteTrail(true);
    world.Step(60);
    const std::vector<Reported> expected{
        {"waypoint", 21, 20, 1, 1}, {"waypoint", 41, 40, 2, 2}, {"path", 41, 40, 2, 2}};
    EXPECT_EQ(log.events, expected);
    EXPECT_EQ(agent.WaypointIndex(), 2);
    EXPECT_EQ(agent.transform().position(), Vector3(20, 0, 0));
}

TEST_F(WaypointSimpleAgentTest, FramesAllocateNothingEvenWhenAgentsRaiseEvents) {
    FillLine(path, {0, 10, 20});
    // Gives the first segment a curve, so the agents follow both curved and straight samples. The
    // flag makes the symmetric tangent count.
    path[0].tangent = {0, 0, 4};
    path[0].uniqueTangent = true;
    std::vector<std::unique_ptr<EventLog>> logs;
    // One agent for each way of turning, so that an allocation in any of these branches is
    // counted.
    for (RotateType rotation : {RotateType::LookAt, RotateType::WaypointsData, RotateType::None}) {
        auto& agent = MakeAgent(world, &path, {}, [&](WaypointSimpleAgent& a) {
            a.SetCompleteTrail(true);
            a.SetOriginSpeed(sampleAFrame);
            a.SetRotationType(rotation);
            a.Play();
        });
        // Held by pointer because the agent calls the log by address, and a growing vector would
        // move logs stored by value.
        logs.push_back(std::make_unique<EventLog>(agent));
        // Three events per agent fit in the reserved space, so the log's own push_back does not
        // allocate during the count.
        logs.back()->events.reserve(8);
    }
    world.Step(2); // first-frame work is done
    AllocationCounter::Start();
    // The counted frames are 3 to 102. They include the events on frames 21 and 41 and the flight
    // back to waypoint 0, which ends on frame 60.
    world.Step(100);
    AllocationCounter::Stop();
    EXPECT_EQ(AllocationCounter::Count(), 0);
    for (const auto& log : logs)
        EXPECT_EQ(log->events.size(), 3u);
}

TEST_F(WaypointSimpleAgentTest, AnAgentAuthoredInATemplateFollowsItsPathAsset) {
    // Both sets of types must be known before the template loads, since it mixes engine objects
    // with waypoint components.
    engine::RegisterEngineTypes(engine::TypeRegistry::Get());
    Orvanta::RegisterTypes(engine::TypeRegistry::Get());
    engine::Resources::SetRoot(KESTRION_TEST_DATA_DIR "/waypoint");
    engine::DataErrors errors;
    const engine::SceneObject* craft = engine::Resources::Load<engine::SceneObject>("Prefabs/Craft", &errors);
    ASSERT_NE(craft, nullptr) << (errors.empty() ? "" : errors.front().ToString());
    engine::SceneObject* clone = engine::Instantiate(craft, Vector3(0, 0, 0), Quaternion::identity());
    auto* agent = clone->GetComponent<WaypointSimpleAgent>();
    ASSERT_NE(agent, nullptr);
    WaypointData* square = engine::Resources::Load<WaypointData>("Paths/Square");
    // The clone refers to the same loaded asset that Load returns for this path, not to a copy of
    // its own.
    EXPECT_EQ(agent->WaypointData(), square);
    EXPECT_EQ(agent->TrailColor(), engine::Color::red());
    // Three waypoints on a closed path give three segments; at 4 samples each that makes 12, which
    // agrees with the detail index of 4 at waypoint 1 below.
    EXPECT_EQ(agent->GetInterpolationPoints().size(), 12u);
    // The recorder's reference must lead to the agent of the clone, not to the one in the
    // template.
    EXPECT_EQ(clone->GetComponent<Orvanta::Waypoint::WaypointRecorder>()->agent.Get(), agent);

    EventLog log(*agent);
    world.Step(5);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0], (Reported{"waypoint", 5, 4, 1, 1}));
    // Turned to waypoint 1's stored rotation, which the file leaves at zero.
    EXPECT_EQ(agent->transform().rotation(), Quaternion::identity());
    world.Step(10);
    // By frame 15 waypoint 2 and the path end have been reported, both on frame 9, and the last of
    // the 12 samples, back at waypoint 0, was reached on frame 12.
    EXPECT_EQ(log.events.size(), 3u);
    EXPECT_EQ(agent->transform().position(), Vector3(0, 0, 0));
    engine::Resources::UnloadAll();
}

} // namespace

// 1,000 path agents flying a closed Bezier loop for 600 frames, against a plain loop over arrays doing
// the same move and turn (the floor: no components, no transforms, no frame). The agent keeps its look
// rotation while it heads for the same sample; the second floor does the same.
#include "Orvanta/Waypoint/WaypointData.h"
#include "Orvanta/Waypoint/WaypointSimpleAgent.h"
#include "Orvanta/Waypoint/WaypointUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/World.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

using engine::Quaternion;
using engine::Vector3;
using Orvanta::Waypoint::Point;
using Orvanta::Waypoint::RotateType;
using Orvanta::Waypoint::WaypointData;
using Orvanta::Waypoint::WaypointSimpleAgent;
using Orvanta::Waypoint::WaypointUtility;

// Each iteration makes 1,000 * 600 = 600,000 agent ticks, in the engine run and in the floors
// alike.
constexpr int agentCount = 1000;
constexpr int frameCount = 600;
// Like rotationSpeed, this reaches only the floors, so it must stay equal to what the engine run
// uses for the comparison to hold.
constexpr float frameStep = 1.0f / 60;
constexpr int waypointCount = 10;
constexpr int detail = 20;
constexpr float speed = 10;
constexpr float rotationSpeed = 0.01f; // the agent's default
constexpr float radius = 50;
constexpr float handleLength = 5;

// Ten points on a circle in the XZ plane, handles along the circle.
void FillCircle(WaypointData& path) {
    // The handle is the circle's direction at that angle: point 0 sits at (50, 0, 0) with its
    // handle at (0, 0, 5), pointing the way the points run.
    for (int i = 0; i < waypointCount; ++i) {
        const float angle = 2 * engine::Mathf::PI * static_cast<float>(i) / waypointCount;
        Point p;
        p.position = {radius * std::cos(angle), 0, radius * std::sin(angle)};
        p.tangent = Vector3(-std::sin(angle), 0, std::cos(angle)) * handleLength;
        path.AddPoint(p);
    }
}

std::vector<Vector3> SampleClosed(const WaypointData& path) {
    std::vector<Vector3> samples;
    // The modulo joins point 9 to point 0, which closes the loop.
    for (int i = 0; i < path.length(); ++i) {
        const std::vector<Vector3> segment =
            WaypointUtility::GetInterpolationPoints(path[i], path[(i + 1) % path.length()], detail);
        samples.insert(samples.end(), segment.begin(), segment.end());
    }
    return samples;
}

void ReportPerAgentTick(benchmark::State& state) {
    // Rate and invert together give seconds per tick rather than ticks per second: an iteration of
    // 6 ms over 600,000 ticks shows as 10 ns.
    state.counters["per_agent_tick"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * agentCount * frameCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_AgentsOnALoop(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // An optional, so the world can be torn down by hand while the clock is paused; left to
        // the end of the scope, its destruction would be timed.
        std::optional<engine::testing::World> world;
        world.emplace();
        auto path = std::make_unique<WaypointData>();
        FillCircle(*path);
        for (int i = 0; i < agentCount; ++i) {
            engine::SceneObject* object = world->CreateObject("Agent");
            // Inactive while it is set up: the agent plays on awake, so it needs its path, speed
            // and start position before activation.
            object->SetActive(false);
            auto& agent = object->AddComponent<WaypointSimpleAgent>();
            agent.SetWaypointData(path.get());
            agent.SetCompleteTrail(true);
            agent.SetTrailDetailLevel(detail);
            agent.SetOriginSpeed(speed);
            agent.SetRotationType(RotateType::LookAt);
            agent.SetPlayOnAwake(true);
            object->transform().SetPosition((*path)[0].position);
            object->SetActive(true);
        }
        engine::Engine& engine = engine::Engine::Get();
        state.ResumeTiming();

        for (int frame = 0; frame < frameCount; ++frame)
            engine.Frame();

        state.PauseTiming();
        // The agents were given a raw pointer to the path, so the world goes first.
        world.reset();
        path.reset();
        state.ResumeTiming();
    }
    ReportPerAgentTick(state);
}
BENCHMARK(BM_AgentsOnALoop)->Unit(benchmark::kMillisecond);

// The plain loop, recomputing the look rotation every tick (`reuseHeading` false) or, as the agent
// does, only when the agent takes a new sample.
void PlainLoop(benchmark::State& state, bool reuseHeading) {
    WaypointData path;
    FillCircle(path);
    const std::vector<Vector3> samples = SampleClosed(path);
    // The floors stop at the last sample instead of wrapping, but do not get that far: 600 ticks
    // of 10 / 60 move an agent at most 100 units, and the loop is over 300 units long.
    const int lastSample = static_cast<int>(samples.size()) - 1;
    std::vector<Vector3> positions(agentCount);
    std::vector<Quaternion> rotations(agentCount);
    std::vector<Quaternion> looks(agentCount);
    std::vector<int> indices(agentCount);
    std::vector<int> lookIndices(agentCount);
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(positions.begin(), positions.end(), path[0].position);
        std::fill(rotations.begin(), rotations.end(), Quaternion::identity());
        std::fill(indices.begin(), indices.end(), 0);
        // No sample has index -1, so each agent works out its look on its first turn in every
        // iteration.
        std::fill(lookIndices.begin(), lookIndices.end(), -1);
        state.ResumeTiming();

        for (int frame = 0; frame < frameCount; ++frame) {
            for (int a = 0; a < agentCount; ++a) {
                // Measured before the index and the position change, and tested again below: a
                // tick that starts closer than 0.01 to its sample moves towards the next one but
                // does not turn.
                const float distance = Vector3::Distance(positions[a], samples[indices[a]]);
                if (distance <= 0.01f) indices[a] = std::min(indices[a] + 1, lastSample);
                const Vector3 target = samples[indices[a]];
                positions[a] = Vector3::MoveTowards(positions[a], target, speed * frameStep);
                if (distance < 0.01f) continue;
                const Vector3 direction = target - positions[a];
                // The move may land exactly on the sample, leaving no direction to look in; the
                // rotation then stays as it was.
                if (direction == Vector3::zero()) continue;
                // The agent moves straight at its sample, so the direction keeps its heading until
                // the index changes and the stored look still fits.
                if (!reuseHeading || lookIndices[a] != indices[a]) {
                    looks[a] = Quaternion::LookRotation(direction, Vector3::up());
                    lookIndices[a] = indices[a];
                }
                rotations[a] = Quaternion::Lerp(rotations[a], looks[a], rotationSpeed * frameStep);
            }
            // Nothing else reads the arrays, so these calls keep the compiler from dropping or
            // merging the writes of each frame.
            benchmark::DoNotOptimize(positions.data());
            benchmark::DoNotOptimize(rotations.data());
            benchmark::ClobberMemory();
        }
    }
    ReportPerAgentTick(state);
}

void BM_PlainLoopFloor(benchmark::State& state) {
    PlainLoop(state, false);
}
BENCHMARK(BM_PlainLoopFloor)->Unit(benchmark::kMillisecond);

void BM_PlainLoopFloorReusingHeading(benchmark::State& state) {
    PlainLoop(state, true);
}
BENCHMARK(BM_PlainLoopFloorReusingHeading)->Unit(benchmark::kMillisecond);

} // namespace

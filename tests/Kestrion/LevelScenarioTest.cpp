#include "LevelTestSupport.h"

namespace Orvanta::Kestrion::testing {
namespace {

using engine::Vector3;

// The scenario fixture (path waypoints 0..5 ten units apart, closed; craft speed 10):
//   A: wake 0, deadline 2, Default, E1 E2
//   B: wake 2, deadline 4, Fast,    E3
//   C: wake 2, deadline 9, Default, E4   (shares B's wake-up waypoint, so it never wakes)
// `enemies` is E1, E3, E2, E4.
constexpr float kOwnSpeed = 10;

// What the craft's agent showed at each waypoint, read by a handler subscribed after the level's.
struct WaypointRecord {
    int waypoint;
    double time;
    float speed;
    bool craftDead;
    bool e3Awake;
    bool e4Awake;
};

class LevelScenarioTest : public LevelsTest {
protected:
    void SetUp() override {
        level = Spawn("Prefabs/Levels/Scenario");
        ASSERT_NE(level, nullptr);
        level->Initialize();
        craft = level->PlayerManager();
        craft->Agent()->OnWaypointComplete.Add<&LevelScenarioTest::Reached>(this);
        events = std::make_unique<LevelEvents>(*level);
        start = engine::Time::time();
        level->StartGame();
    }

    void Reached(engine::Object*, const Waypoint::CameToPointEventArgs& e) {
        records.push_back({e.WaypointIndex, engine::Time::time(), craft->Agent()->OriginSpeed(),
                           craft->IsDie(), E("E3")->IsAwake(), E("E4")->IsAwake()});
    }
    KillableEnemy* E(const char* name) { return Enemy(*level, name); }
    bool StepToWaypoint(int waypoint) {
        return StepUntil([&] { return !records.empty() && records.back().waypoint >= waypoint; }, 10);
    }
    const WaypointRecord* At(int waypoint) const {
        for (const auto& r : records)
            if (r.waypoint == waypoint) return &r;
        return nullptr;
    }

    Level* level = nullptr;
    PlayerManager* craft = nullptr;
    std::unique_ptr<LevelEvents> events;
    std::vector<WaypointRecord> records;
    double start = 0;
};

TEST_F(LevelScenarioTest, TheExampleRunsEndToEndAndEndsFailedWithTheSleepingEnemyAlive) {
    EXPECT_TRUE(E("E1")->IsAwake());
    EXPECT_TRUE(E("E2")->IsAwake());
    EXPECT_FALSE(E("E3")->IsAwake());
    EXPECT_FLOAT_EQ(craft->Agent()->OriginSpeed(), kOwnSpeed) << "the start never applies a Fast mode";

    StepTo(start + 0.5);
    E("E1")->Kill();
    EXPECT_EQ(MoveNotes(), 0) << "E2 of the same group lives";
    // The rocket skips dead E1 for E3, asleep further along the path, before E2 (third in `enemies`).
    const Vector3 muzzle = craft->RocketGun()->SpawnBulletTransform()->position();
    level->RocketFire();
    std::vector<Bullet*> bullets;
    engine::Engine::Get().FindObjectsOfType(bullets);
    ASSERT_EQ(bullets.size(), 1u);
    Bullet* rocket = bullets[0];
    Frame(5);
    const Vector3 heading = (rocket->transform().position() - muzzle).Normalized();
    EXPECT_GT(Vector3::Dot(heading, (E("E3")->transform().position() - muzzle).Normalized()), 0.99f);

    StepTo(start + 1.5);
    E("E2")->Kill();
    EXPECT_EQ(MoveNotes(), 1) << "group A is cleared before its deadline";

    ASSERT_TRUE(StepToWaypoint(3));
    E("E3")->Kill();
    EXPECT_EQ(MoveNotes(), 1) << "E4 of entry C counts for the stretch although it never woke";

    ASSERT_TRUE(StepToWaypoint(5));
    ASSERT_EQ(records.size(), 5u);
    const float speeds[] = {kOwnSpeed, PlayerManager::kFastSpeed, kOwnSpeed, kOwnSpeed, kOwnSpeed};
    for (int k = 1; k <= 5; ++k) {
        const WaypointRecord& r = records[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(r.waypoint, k);
        EXPECT_FLOAT_EQ(r.speed, speeds[k - 1]) << "speed after waypoint " << k;
        EXPECT_FALSE(r.craftDead) << "no deadline with survivors at waypoint " << k;
        EXPECT_EQ(r.e3Awake, k == 2 || k == 3) << "E3 wakes at 2 and is shot down after 3";
        EXPECT_FALSE(r.e4Awake) << "only the first entry waking at 2 wakes";
    }
    // Ten units at the craft's own speed, or at 15 for the Fast stretch; a frame per sample at most.
    EXPECT_NEAR(At(2)->time - At(1)->time, 1.0, 2 * kFrame);
    EXPECT_NEAR(At(3)->time - At(2)->time, 10.0 / PlayerManager::kFastSpeed, 2 * kFrame);
    EXPECT_NEAR(At(4)->time - At(3)->time, 1.0, 2 * kFrame);

    // The closed path ends at waypoint 5 with E4 alive: the level fails at once.
    ASSERT_EQ(events->failed.size(), 1u);
    EXPECT_DOUBLE_EQ(events->failed[0], At(5)->time);
    EXPECT_TRUE(events->completed.empty());
    EXPECT_FALSE(craft->IsDie());
    EXPECT_FALSE(craft->Agent()->IsPlaying());
    // The failed screen says why: E4 of the level escaped.
    EXPECT_EQ(level->Failure().reason, LevelFailure::Attribute::EnemiesEscaped);
    EXPECT_EQ(level->Failure().escaped, 1);
}

TEST_F(LevelScenarioTest, ADeadlineWithASurvivorShootsTheCraftDownAndTheLevelFailsThreeSecondsLater) {
    E("E1")->Kill();
    ASSERT_TRUE(StepToWaypoint(2));
    const WaypointRecord& deadline = *At(2);
    EXPECT_TRUE(deadline.craftDead) << "E2 lived at group A's deadline";
    EXPECT_EQ(level->Failure().reason, LevelFailure::Attribute::EnemiesEscaped);
    EXPECT_EQ(level->Failure().escaped, 1);
    // The speed and the waking of the next group still follow.
    EXPECT_FLOAT_EQ(deadline.speed, PlayerManager::kFastSpeed);
    EXPECT_TRUE(deadline.e3Awake);

    ASSERT_TRUE(StepUntil([&] { return !events->failed.empty(); }, 4));
    // Two timed steps (the camera's 1 s, then 2 s), each good to a frame.
    EXPECT_NEAR(events->failed[0] - deadline.time, 3.0, 2 * kFrame);
    EXPECT_EQ(records.size(), 2u) << "the dead craft's agent stopped";
}

TEST_F(LevelScenarioTest, ThePathEndWithEveryEnemyDeadCompletesTheLevelOnce) {
    E("E1")->Kill();
    E("E2")->Kill();
    ASSERT_TRUE(StepToWaypoint(3));
    E("E3")->Kill();
    ASSERT_TRUE(StepToWaypoint(4));
    // Killed 0.2 s before the path ends, before the next poll could see it.
    StepTo(At(4)->time + 1.0 - 0.2);
    E("E4")->Kill();
    ASSERT_TRUE(StepToWaypoint(5));
    EXPECT_TRUE(level->IsCompleted());

    StepTo(engine::Time::time() + 3);
    ASSERT_EQ(events->completed.size(), 1u) << "the poll after the path end adds nothing";
    EXPECT_NEAR(events->completed[0] - At(5)->time, 1.0, kFrame);
    EXPECT_TRUE(events->failed.empty());
}

TEST_F(LevelScenarioTest, ACompletedCraftFliesOnAndItsPathEndChangesNothing) {
    for (const char* name : {"E1", "E2", "E3", "E4"})
        E(name)->Kill();
    ASSERT_TRUE(StepUntil([&] { return !events->completed.empty(); }, 3));
    EXPECT_NEAR(events->completed[0] - start, 2.0, kFrame);

    ASSERT_TRUE(StepToWaypoint(5));
    StepTo(engine::Time::time() + 2);
    EXPECT_EQ(events->completed.size(), 1u);
    EXPECT_TRUE(events->failed.empty());
    EXPECT_FALSE(craft->IsDie());
}

} // namespace
} // namespace Orvanta::Kestrion::testing

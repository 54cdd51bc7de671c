/*
 * Plays single levels from Initialize to their outcome and checks the timing of each stage. A
 * running level polls its enemies once a second; when none is left it is marked completed, and the
 * event follows a second later. The craft's death settles the level as failed at once, with the
 * event three seconds later. Tests subscribe after Initialize and before StartGame, so that the
 * start event is caught, and measure from the moment of the start or the death.
 */
#include "Kestrion/FirePlane.h"
#include "LevelTestSupport.h"

namespace Orvanta::Kestrion::testing {
namespace {

using engine::Vector3;
using Attibute = CompletedLevelEventArgs::Attibute;

// Camera places relative to the craft: idle before the start and after the end, active during
// play.
constexpr Vector3 kIdle{0, 2, -6};
constexpr Vector3 kActive{0, 1, -4};

// Compares each axis by itself, so a failure names the one that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class LevelTest : public LevelsTest {};

TEST_F(LevelTest, InitializePutsTheCameraIdleAndTheEnemiesToSleepAtHalfSize) {
    Level* level = Spawn("Prefabs/Levels/Duo");
    ASSERT_NE(level, nullptr);
    level->Initialize();

    ASSERT_NE(level->MainCamera(), nullptr);
    ExpectNear(level->MainCamera()->transform().localPosition(), kIdle);
    for (const char* name : {"E1", "E2"}) {
        KillableEnemy* enemy = Enemy(*level, name);
        ExpectNear(enemy->transform().localScale(), Vector3(0.5f, 0.5f, 0.5f));
        EXPECT_FALSE(enemy->IsAwake());
    }
    EXPECT_FALSE(level->PlayerManager()->IsActive());
    EXPECT_FALSE(level->PlayerManager()->Agent()->IsPlaying());
}

TEST_F(LevelTest, AnEmptyEnemyArrayCompletesOneSecondAfterTheStart) {
    Level* level = Spawn("Prefabs/Levels/Empty");
    ASSERT_NE(level, nullptr);
    level->Initialize();
    LevelEvents events(*level);
    const double start = engine::Time::time();
    level->StartGame();

    // Raised within StartGame, as no frame has run yet.
    ASSERT_EQ(events.started.size(), 1u);
    EXPECT_TRUE(level->PlayerManager()->IsActive());
    EXPECT_TRUE(Part<FirePlane>(*level, "FirePlane")->IsPlaying());
    EXPECT_FALSE(Part<FirePlane>(*level, "Hangar/ParkedFirePlane")->IsPlaying()) << "only active objects fly";

    ASSERT_TRUE(StepUntil([&] { return level->IsCompleted(); }, 3));
    // The first poll comes 1 s after the start and finds nothing alive. That only marks the level
    // as completed; the event is due at 2 s.
    EXPECT_NEAR(engine::Time::time() - start, 1.0, kFrame);
    ASSERT_TRUE(StepUntil([&] { return !events.completed.empty(); }, 3));
    EXPECT_NEAR(events.completed[0] - start, 2.0, kFrame);
    EXPECT_EQ(events.lastCompletion.Mark(), Attibute::EnemiesDie);
    EXPECT_EQ(events.lastCompletion.Player(), level->PlayerManager());
    EXPECT_TRUE(events.failed.empty());
}

TEST_F(LevelTest, CompletionComesAtTheNextPollAfterTheLastDeathAndTheCraftFliesOn) {
    Level* level = Spawn("Prefabs/Levels/Duo");
    ASSERT_NE(level, nullptr);
    level->Initialize();
    LevelEvents events(*level);
    const double start = engine::Time::time();
    level->StartGame();
    PlayerManager* craft = level->PlayerManager();
    engine::Camera* camera = level->MainCamera();

    // By now the camera has finished its move from the idle to the active place.
    StepTo(start + 2.5);
    ExpectNear(camera->transform().localPosition(), kActive);
    Enemy(*level, "E1")->Kill();
    StepTo(start + 3.2); // 0.2 s after the poll at 3 s
    Enemy(*level, "E2")->Kill();
    ASSERT_TRUE(StepUntil([&] { return level->IsCompleted(); }, 2));
    // E1 dies at 2.5 s, but the poll at 3 s still finds E2. E2 dies at 3.2 s, which the poll at 4
    // s is the first to see, so the event comes at 5 s.
    EXPECT_NEAR(engine::Time::time() - start, 4.0, kFrame);
    // Between the decision and the event the craft is already inactive, although it keeps flying.
    EXPECT_FALSE(craft->IsActive());
    EXPECT_TRUE(events.completed.empty());

    ASSERT_TRUE(StepUntil([&] { return !events.completed.empty(); }, 2));
    EXPECT_NEAR(events.completed[0] - start, 5.0, kFrame);
    // The camera is back at its idle place and left behind; the craft flies on along its path.
    EXPECT_EQ(camera->transform().parent(), nullptr);
    const Vector3 cameraAt = camera->transform().position();
    const float craftZ = craft->transform().position().z;
    StepTo(engine::Time::time() + 1);
    EXPECT_TRUE(craft->Agent()->IsPlaying());
    // One second at speed 10 covers 10 units, with room for a frame or so of error.
    EXPECT_NEAR(craft->transform().position().z - craftZ, 10.0f, 0.25f);
    ExpectNear(camera->transform().position(), cameraAt);
    EXPECT_EQ(events.completed.size(), 1u);
    EXPECT_TRUE(events.failed.empty());
}

TEST_F(LevelTest, TheLevelFailsThreeSecondsAfterTheCraftDiesWhateverHappensMeanwhile) {
    Level* level = Spawn("Prefabs/Levels/Duo");
    ASSERT_NE(level, nullptr);
    level->Initialize();
    LevelEvents events(*level);
    level->StartGame();
    PlayerManager* craft = level->PlayerManager();
    engine::Camera* camera = level->MainCamera();
    StepTo(engine::Time::time() + 2.5);

    const double death = engine::Time::time();
    craft->Die();
    EXPECT_TRUE(level->IsCompleted()) << "the death decides the outcome";
    EXPECT_EQ(level->Failure().reason, LevelFailure::Attribute::ShotDown);
    Frame();
    // Read a frame after the death and compared at the very end, to show that the craft has not
    // moved since.
    const float craftZ = craft->transform().position().z;
    // The last enemies dying before the failure do not turn it into a completion.
    Enemy(*level, "E1")->Kill();
    Enemy(*level, "E2")->Kill();

    ASSERT_TRUE(StepUntil([&] { return camera->transform().parent() == nullptr; }, 2));
    EXPECT_NEAR(engine::Time::time() - death, 1.0, kFrame);
    // The camera is let go at the idle offset from where the craft stopped.
    ExpectNear(camera->transform().position(), craft->transform().position() + kIdle);
    // The last 2 s run on real time: a paused game still fails.
    engine::Time::SetTimeScale(0);
    // Game time stands still at scale 0, so this wait has to be measured on the real clock. The 3
    // s limit ends the loop even if the failure never comes.
    const double paused = engine::Time::unscaledTime();
    while (events.failed.empty() && engine::Time::unscaledTime() - paused < 3)
        Frame();
    ASSERT_EQ(events.failed.size(), 1u);
    EXPECT_NEAR(engine::Time::unscaledTime() - paused, 2.0, kFrame);
    // The scale is global, and the StepTo below waits for game time, which would not advance while
    // it is 0.
    engine::Time::SetTimeScale(1);

    // Time enough for a second failure or a late completion from the killed enemies to appear.
    StepTo(engine::Time::time() + 3);
    EXPECT_EQ(events.failed.size(), 1u);
    EXPECT_TRUE(events.completed.empty());
    EXPECT_FALSE(craft->Agent()->IsPlaying());
    EXPECT_FLOAT_EQ(craft->transform().position().z, craftZ) << "a failed level's craft is stopped";
}

TEST_F(LevelTest, MissingReferencesAreReportedAndCountAsGone) {
    Level* level = Spawn("Prefabs/Levels/Broken");
    ASSERT_NE(level, nullptr);
    level->Initialize();
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "Level 'Broken': playerManager is not set"));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "Level 'Broken': enemies[1] is not set"));

    LevelEvents events(*level);
    level->StartGame();
    // There is no craft to fire from, and the call has to get by without one.
    level->RocketFire();
    Enemy(*level, "E1")->Kill();
    // The unset entry counts as dead, so killing E1 leaves no enemy. The poll at 1 s and the event
    // at 2 s both fit into 2.1 s.
    StepTo(engine::Time::time() + 2.1);
    ASSERT_EQ(events.completed.size(), 1u);
    // The level still completes without a player, and its completion record then carries null.
    EXPECT_EQ(events.lastCompletion.Player(), nullptr);
}

} // namespace
} // namespace Orvanta::Kestrion::testing

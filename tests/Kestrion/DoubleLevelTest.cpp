/*
 * Plays levels made of two games, each with its own craft, and checks the hand-over between them.
 * The fixture spawns and initializes a level and attaches an event recorder; a test then starts
 * the first game and steps time until deaths or the key A end it. From there PlayerManager() tells
 * the phase: null while the transition camera flies, then the second craft during its move to the
 * path and its own game. Only the end of the second game raises a completion.
 */
#include "Kestrion/DoubleLevel.h"
#include "Kestrion/PlayerInputHandler.h"
#include "Kestrion/Weapon.h"
#include "LevelTestSupport.h"
#include <algorithm>

namespace Orvanta::Kestrion::testing {
namespace {

using engine::Vector3;
using Attibute = CompletedLevelEventArgs::Attibute;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

bool InputEnabled(const PlayerManager& craft) {
    return craft.GetComponent<PlayerInputHandler>()->enabled();
}

// The rig has a flag of its own: during the camera flight the second craft is already active while
// its rig is still off.
bool RigActive(const PlayerManager& craft) {
    return craft.RootCameraTransform()->sceneObject().activeSelf();
}

// The fixture: FirstCraft on a straight path along +z from the origin; SecondCraft at (40, 0, -30),
// placed at SecondStart (40, 0, -10) by the hand-over, its path starting at (40, 0, 10); G1a and G1b
// are the first group, G2a the second.
class DoubleLevelTest : public LevelsTest {
protected:
    // The switch is static and outlives the level, so it is set before each test and taken back in
    // TearDown.
    void SetUp() override {
        DoubleLevel::SetCompletionKeyEnabled(true);
        level = Spawn<DoubleLevel>("Prefabs/Levels/Double");
        ASSERT_NE(level, nullptr);
        first = level->FirstPlayer();
        second = level->SecondPlayer();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        level->Initialize();
        // Built before a test can call StartGame, so that the first start is recorded too.
        events = std::make_unique<LevelEvents>(*level);
    }

    void TearDown() override { DoubleLevel::SetCompletionKeyEnabled(false); }

    void Start() {
        start = engine::Time::time();
        level->StartGame();
    }
    // Runs from the hand-over's start to the start of the second game.
    void RunHandOver() {
        // The limit covers both phases, camera flight and move to the path, plus a second of
        // slack, so the helper works from the start of the hand-over as well as after the flight.
        ASSERT_TRUE(StepUntil([&] { return events->started.size() == 2; },
                              DoubleLevel::kCameraFlightSeconds + DoubleLevel::kMoveToPathSeconds + 1));
    }
    KillableEnemy* E(const char* name) { return Enemy(*level, name); }

    DoubleLevel* level = nullptr;
    PlayerManager* first = nullptr;
    PlayerManager* second = nullptr;
    std::unique_ptr<LevelEvents> events;
    double start = 0;
};

TEST_F(DoubleLevelTest, TheSecondCraftWaitsHiddenAndItsCameraIsFoundAnyway) {
    EXPECT_TRUE(first->sceneObject().activeSelf());
    EXPECT_FALSE(second->sceneObject().activeSelf());
    EXPECT_TRUE(InputEnabled(*first));
    EXPECT_FALSE(InputEnabled(*second));
    EXPECT_NE(second->Camera(), nullptr);
    ExpectNear(first->Camera()->transform().localPosition(), Vector3(0, 2, -6));
    for (const char* name : {"G1a", "G1b", "G2a"})
        ExpectNear(E(name)->transform().localScale(), Vector3(0.5f, 0.5f, 0.5f));
}

TEST_F(DoubleLevelTest, TwoGamesGiveTwoStartsAndOneCompletionThenTheCraftFliesTwentyUnits) {
    Start();
    ASSERT_EQ(events->started.size(), 1u);
    EXPECT_EQ(level->PlayerManager(), first);
    EXPECT_TRUE(E("G1a")->IsAwake());
    EXPECT_TRUE(E("G1b")->IsAwake());
    EXPECT_FALSE(E("G2a")->IsAwake());

    // The deaths are placed between two polls. The level notices them at 2.0 s, not at 1.2 s,
    // which shows that the end of a game is polled and not driven by the deaths.
    StepTo(start + 1.2);
    E("G1a")->Kill();
    E("G1b")->Kill();
    ASSERT_TRUE(StepUntil([&] { return level->PlayerManager() == nullptr; }, 2));
    const double handOver = engine::Time::time();
    EXPECT_NEAR(handOver - start, 2.0, kFrame) << "the first game ends at the next poll";
    EXPECT_TRUE(events->completed.empty());
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(first->Agent()->IsPlaying());
    EXPECT_FALSE(InputEnabled(*first));
    EXPECT_TRUE(InputEnabled(*second));
    EXPECT_FALSE(RigActive(*first));
    EXPECT_TRUE(second->sceneObject().activeSelf());
    EXPECT_FALSE(RigActive(*second));
    ExpectNear(second->transform().position(), Vector3(40, 0, -10));
    engine::SceneObject* transition = level->TransitionCamera();
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->parent(), &level->sceneObject());
    EXPECT_NE(transition->GetComponent<engine::Camera>(), nullptr);

    // No craft for a second: the rocket and the key do nothing.
    level->RocketFire();
    EXPECT_EQ(BulletCount(), 0u);
    PressA();
    EXPECT_EQ(level->PlayerManager(), nullptr);

    ASSERT_TRUE(StepUntil([&] { return level->PlayerManager() == second; }, 2));
    EXPECT_NEAR(engine::Time::time() - handOver, 1.0, kFrame);
    // The transition camera is switched off only where the second craft's camera stands, so the
    // view does not jump when that rig takes over.
    EXPECT_FALSE(transition->activeSelf());
    ExpectNear(transition->transform().position(), second->Camera()->transform().position());
    EXPECT_TRUE(RigActive(*second));

    RunHandOver();
    // 1 s of flight, checked above, plus 6 s for the move from z = -10 to z = 10; a frame of
    // tolerance for each phase.
    EXPECT_NEAR(events->started[1] - handOver, 7.0, 2 * kFrame);
    ExpectNear(second->transform().position(), Vector3(40, 0, 10));
    EXPECT_TRUE(second->IsActive());
    EXPECT_TRUE(E("G2a")->IsAwake());
    ASSERT_EQ(level->Enemies().size(), 1u);
    EXPECT_EQ(level->Enemies()[0].Get(), E("G2a"));

    const double secondStart = engine::Time::time();
    // As in the first game, the death has to wait for a poll, here the one a second after the
    // second start.
    StepTo(secondStart + 0.3);
    E("G2a")->Kill();
    ASSERT_TRUE(StepUntil([&] { return level->IsCompleted(); }, 2));
    EXPECT_NEAR(engine::Time::time() - secondStart, 1.0, kFrame);
    // Taken when the level completes, before the event arrives. The 20 units expected below are 4
    // s of flight counted from the event, so the craft has to stand still between the two.
    const Vector3 from = second->transform().position();
    EXPECT_FALSE(second->Agent()->IsPlaying());

    ASSERT_TRUE(StepUntil([&] { return !events->completed.empty(); }, 2));
    EXPECT_EQ(events->started.size(), 2u);
    EXPECT_EQ(events->lastCompletion.Player(), second);
    EXPECT_EQ(events->lastCompletion.Mark(), Attibute::EnemiesDie);
    EXPECT_EQ(second->Camera()->transform().parent(), nullptr) << "the camera stays behind";

    StepTo(engine::Time::time() + 4);
    // 4 s straight ahead at 5 units per second, good to a frame.
    ExpectNear(second->transform().position(), from + Vector3(0, 0, 20), 5 * kDt + 1e-3f);
    EXPECT_EQ(events->completed.size(), 1u);
}

TEST_F(DoubleLevelTest, TheKeyASkipsTheFirstGameAndCompletesTheSecond) {
    Start();
    StepTo(start + 0.5);
    // The key ends the first game at once, without the wait for a poll that deaths have.
    PressA();
    EXPECT_EQ(level->PlayerManager(), nullptr) << "the hand-over starts with the first group alive";
    EXPECT_TRUE(events->completed.empty());
    RunHandOver();

    PressA();
    EXPECT_TRUE(level->IsCompleted());
    EXPECT_FALSE(E("G2a")->IsDie());
    const double skipped = engine::Time::time();
    ASSERT_TRUE(StepUntil([&] { return !events->completed.empty(); }, 2));
    // Completion and its event are separate steps: IsCompleted() is true right after the key
    // press, the event follows a second later.
    EXPECT_NEAR(events->completed[0] - skipped, 1.0, kFrame);
    EXPECT_EQ(events->lastCompletion.Player(), second);

    PressA();
    StepTo(engine::Time::time() + 2);
    EXPECT_EQ(events->completed.size(), 1u) << "a completed level ignores the key";
}

TEST_F(DoubleLevelTest, WithoutTheDevelopmentSwitchTheKeyADoesNothing) {
    DoubleLevel::SetCompletionKeyEnabled(false);
    Start();
    StepTo(start + 0.5);
    PressA();
    StepTo(start + 3);
    // A skip at 0.5 s would have made the second craft current by 1.5 s, so at 3 s the first craft
    // is proof that the key was ignored.
    EXPECT_EQ(level->PlayerManager(), first);
    EXPECT_EQ(events->started.size(), 1u);
}

TEST_F(DoubleLevelTest, TheSecondGameCountsOnlyItsOwnEnemies) {
    Start();
    PressA();
    RunHandOver();
    ASSERT_FALSE(E("G1a")->IsDie());

    E("G2a")->Kill();
    ASSERT_TRUE(StepUntil([&] { return !events->completed.empty(); }, 3));
    EXPECT_FALSE(E("G1a")->IsDie());
    EXPECT_FALSE(E("G1b")->IsDie());
    EXPECT_TRUE(events->failed.empty());
}

// Bullets in flight that `shooters` fired.
std::size_t BulletsFrom(const std::vector<engine::Ref<EnemyManager>>& shooters) {
    std::vector<Bullet*> bullets;
    engine::Engine::Get().FindObjectsOfType(bullets);
    std::size_t count = 0;
    for (const Bullet* bullet : bullets) {
        const Weapon* weapon = bullet->Weapon();
        // A bullet belongs to a shooter when its weapon hangs directly under that enemy; a weapon
        // nested deeper would not be counted. The null checks skip bullets without a weapon and
        // enemies that are gone.
        for (const auto& enemy : shooters)
            count += weapon && enemy && weapon->transform().parent() == &enemy->transform();
    }
    return count;
}

std::size_t RocketsOf(const PlayerManager& craft) {
    std::vector<Bullet*> bullets;
    engine::Engine::Get().FindObjectsOfType(bullets);
    return static_cast<std::size_t>(std::count_if(bullets.begin(), bullets.end(), [&](const Bullet* b) {
        // The first check matters for a craft without a rocket gun: two null pointers would
        // otherwise compare equal and count as a match.
        return b->Weapon() && b->Weapon() == craft.RocketGun();
    }));
}

// Every shipped double level: the first group shoots at the first craft; after the key skips the
// first game, nothing of that group shoots again, the rocket aims at nothing during the hand-over,
// the view flies to the second craft's camera, and the level completes once, after the second game.
TEST_F(DoubleLevelTest, EveryShippedDoubleLevelHandsOverCleanly) {
    // SetUp has already spawned the fixture's level from the test data; it stays unstarted while
    // the shipped levels are played from the real asset root.
    engine::Resources::SetRoot(KESTRION_ASSETS_DIR);
    for (const char* name : {"AirplaneDouble01", "ShipDouble01", "HelicopterDouble01"}) {
        SCOPED_TRACE(name);
        DoubleLevel* shipped = Spawn<DoubleLevel>(std::string("Prefabs/Levels/") + name);
        ASSERT_NE(shipped, nullptr);
        shipped->Initialize();
        PlayerManager* second = shipped->SecondPlayer();
        ASSERT_NE(second, nullptr);
        EXPECT_FALSE(second->sceneObject().activeSelf());
        EXPECT_NE(second->Camera(), nullptr) << "found while the second craft is hidden";
        LevelEvents played(*shipped);

        shipped->StartGame();
        // Copied now because Enemies() lists the second group once the second game starts, and the
        // first group must still be recognised then.
        const std::vector<engine::Ref<EnemyManager>> firstGroup = shipped->Enemies();
        bool shotAtFirst = false;
        for (int i = 0; i < 150; ++i, Frame())
            shotAtFirst = shotAtFirst || BulletsFrom(firstGroup) > 0;
        EXPECT_TRUE(shotAtFirst) << "the first group shoots while the first game runs";

        PressA();
        ASSERT_EQ(shipped->PlayerManager(), nullptr);
        ASSERT_TRUE(StepUntil([&] { return shipped->PlayerManager() == second; }, 2));
        ASSERT_NE(shipped->TransitionCamera(), nullptr);
        EXPECT_LT(
            (shipped->TransitionCamera()->transform().position() - second->Camera()->transform().position())
                .Magnitude(),
            1e-3f);
        // Unlike during the camera flight, a current craft exists here, so this covers the move to
        // the path as a case of its own.
        shipped->RocketFire();
        Frame();
        EXPECT_EQ(RocketsOf(*second), 0u) << "no rocket at the first group during the move to the path";

        ASSERT_TRUE(
            StepUntil([&] { return played.started.size() == 2; }, DoubleLevel::kMoveToPathSeconds + 1));
        std::size_t fromFirstGroup = 0;
        // A bullet is counted again on each frame it lives, so the sum is no number of shots; only
        // zero has a meaning. Bullets left over from the first game would count as well, so they
        // must be gone by the second start.
        for (int i = 0; i < 250; ++i, Frame())
            fromFirstGroup += BulletsFrom(firstGroup);
        EXPECT_EQ(fromFirstGroup, 0u) << "first-group survivors shot during the second game";
        shipped->RocketFire();
        EXPECT_EQ(RocketsOf(*second), 1u) << "the second game's rocket flies";

        PressA();
        ASSERT_TRUE(StepUntil([&] { return !played.completed.empty(); }, 2));
        StepTo(engine::Time::time() + 2);
        EXPECT_EQ(played.completed.size(), 1u);
        EXPECT_TRUE(played.failed.empty());
        // The log is not cleared between the levels, so an error from one level also fails the
        // ones after it.
        EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), 0);
        EXPECT_EQ(world.Log().Count(engine::LogLevel::Exception), 0);
        // The level is destroyed and a frame run before the next one is spawned, so that the runs
        // do not overlap.
        engine::Destroy(&shipped->sceneObject());
        Frame();
    }
}

} // namespace
} // namespace Orvanta::Kestrion::testing

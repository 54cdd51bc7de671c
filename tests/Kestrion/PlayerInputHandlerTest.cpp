/*
 * Drives the player's drag handling by raising the InputManager events directly, then reads back
 * the aim angles, the weapon's rotation and the number of bullets. A test describes its input as
 * DragStep values, built by S, D and E and raised by Send. Aiming reacts inside the event, so
 * angles are checked without running a frame, while firing depends on game time and needs the
 * world stepped. The craft comes from StateTest, with a machine gun cooldown of 0.2 s that the
 * shot counts rely on.
 */
#include "Kestrion/PlayerInputHandler.h"

#include "Kestrion/Bullet.h"
#include "Kestrion/InputManager.h"
#include "Kestrion/PlayerManager.h"
#include "Kestrion/Weapon.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "tests/Kestrion/StateTestSupport.h"

#include <vector>

namespace Orvanta::Kestrion {
namespace {

using engine::Vector2;

enum class Kind { Start, Drag, End };

struct DragStep {
    Kind kind;
    int pointer;
    Vector2 position;
};

// The events are static, so raising one reaches the handler without a reference to it.
void Send(const DragStep& step) {
    const InputEventArgs args(step.pointer, step.position);
    switch (step.kind) {
    case Kind::Start:
        InputManager::OnStartDrag.Raise(args);
        break;
    case Kind::Drag:
        InputManager::OnDrag.Raise(args);
        break;
    case Kind::End:
        InputManager::OnEndDrag.Raise(args);
        break;
    }
}

DragStep S(int pointer, float x, float y) {
    return {Kind::Start, pointer, {x, y}};
}
DragStep D(int pointer, float x, float y) {
    return {Kind::Drag, pointer, {x, y}};
}
DragStep E(int pointer, float x, float y) {
    return {Kind::End, pointer, {x, y}};
}

class PlayerInputHandlerTest : public testing::StateTest {
protected:
    // ASSERT macros return from the function they stand in, which a constructor does not allow. A
    // fatal failure here also keeps the test body from running with null pointers.
    void SetUp() override {
        manager = SpawnCraft();
        ASSERT_NE(manager, nullptr);
        input = manager->GetComponent<PlayerInputHandler>();
        ASSERT_NE(input, nullptr);
        world.Step();
    }

    // Counts the bullets that exist now, so it equals the shots fired only while no earlier bullet
    // has dropped out of the search. The tests keep their time spans short.
    int ShotsFired() const {
        std::vector<Bullet*> bullets;
        engine::Engine::Get().FindObjectsOfType<Bullet>(bullets);
        return static_cast<int>(bullets.size());
    }

    PlayerManager* manager = nullptr;
    PlayerInputHandler* input = nullptr;
};

struct AngleCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    std::vector<DragStep> steps;
    // Yaw is compared with the weapon's x rotation and pitch with its y rotation. 60 units of drag
    // make one degree: moving down raises yaw, moving right raises pitch. From (500, 500) to (440,
    // 380) is 120 down and 60 left, giving yaw 2 and pitch -1.
    float yaw;
    float pitch;
};

class PlayerInputHandlerAngleTest : public PlayerInputHandlerTest,
                                    public ::testing::WithParamInterface<AngleCase> {};

TEST_P(PlayerInputHandlerAngleTest, DragsTurnTheActiveWeapon) {
    for (const DragStep& step : GetParam().steps)
        Send(step);
    EXPECT_NEAR(input->LastYaw(), GetParam().yaw, 1e-4f);
    EXPECT_NEAR(input->LastPitch(), GetParam().pitch, 1e-4f);
    const engine::Vector3 euler = manager->ActiveWeapon()->transform().localEulerAngles();
    // DeltaAngle compares around the circle, so a pitch of -1 still matches when the rotation
    // reads back as 359.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(euler.x, GetParam().yaw), 0, 1e-3f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(euler.y, GetParam().pitch), 0, 1e-3f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(euler.z, 0), 0, 1e-3f);
}

// Angles stop at 5: 400 units down would be 6.67 degrees. A later drag starts from the clamped
// value, not from the raw one, so after a drag of 1000 units down, 60 units up gives 5 - 1 = 4. A
// new drag adds to the angles reached before, measured from its own start point, so a jump from
// (380, 320) to (100, 100) between drags turns nothing.
INSTANTIATE_TEST_SUITE_P(
    DefaultRanges, PlayerInputHandlerAngleTest,
    ::testing::Values(
        AngleCase{"DownAndLeft", {S(0, 500, 500), D(0, 440, 380)}, 2, -1},
        AngleCase{"UpAndRight", {S(0, 500, 500), D(0, 560, 560)}, -1, 1},
        AngleCase{"FarDownIsClamped", {S(0, 500, 500), D(0, 500, 100)}, 5, 0},
        AngleCase{"FarRightIsClamped", {S(0, 500, 500), D(0, 1500, 500)}, 0, 5},
        AngleCase{"ANewDragContinues",
                  {S(0, 500, 500), D(0, 380, 320), E(0, 380, 320), S(0, 100, 100), D(0, 100, 100)},
                  3,
                  -2},
        AngleCase{"AndMovesOnFromThere",
                  {S(0, 500, 500), D(0, 380, 320), E(0, 380, 320), S(0, 100, 100), D(0, 100, 40)},
                  4,
                  -2},
        AngleCase{"FromTheClampedAngle",
                  {S(0, 500, 500), D(0, 500, -500), E(0, 500, -500), S(0, 0, 0), D(0, 0, 60)},
                  4,
                  0},
        AngleCase{"ADragWithoutAStartIsIgnored", {D(0, 0, 0)}, 0, 0},
        // A second finger neither restarts the drag, nor aims, nor ends it.
        AngleCase{"SecondFingerIgnored",
                  {S(0, 500, 500), S(1, 200, 200), D(1, 200, 0), E(1, 200, 0), D(0, 440, 380)},
                  2,
                  -1},
        AngleCase{
            "AfterTheDragAnyFingerStartsTheNext",
            {S(0, 500, 500), D(0, 440, 380), E(0, 440, 380), D(1, 0, 0), S(1, 300, 300), D(1, 300, 240)},
            3,
            -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerInputHandlerTest, FiresFromDragStartToEndOfTheFingerThatStartedIt) {
    Send(S(0, 500, 500));
    Send(S(1, 100, 100));
    // With a 0.2 s cooldown the shots fall at about 0.2 s and 0.4 s, and the next at 0.6 s lies
    // inside the 0.2 s stepped further down.
    world.StepSeconds(0.5);
    EXPECT_EQ(ShotsFired(), 2) << "one shot per 0.2 s cooldown, the first after one cooldown";
    Send(E(1, 100, 100));
    world.StepSeconds(0.2);
    EXPECT_EQ(ShotsFired(), 3) << "the other finger's end stopped the firing";
    Send(E(0, 500, 500));
    world.StepSeconds(1);
    EXPECT_EQ(ShotsFired(), 3);
    EXPECT_FALSE(input->IsDragging());
}

TEST_F(PlayerInputHandlerTest, ADragShorterThanACooldownFiresNothing) {
    Send(S(0, 500, 500));
    world.StepSeconds(0.15);
    Send(E(0, 500, 500));
    world.StepSeconds(1);
    EXPECT_EQ(ShotsFired(), 0);
}

TEST_F(PlayerInputHandlerTest, DisablingEndsAimingAndFiringUntilANewDrag) {
    Send(S(0, 500, 500));
    Send(D(0, 440, 380));
    input->SetEnabled(false);
    // This would turn yaw to the limit of 5 if the disabled handler still listened, so a yaw that
    // stays 2 proves that it does not.
    Send(D(0, 500, 100));
    world.StepSeconds(1);
    EXPECT_EQ(ShotsFired(), 0);
    EXPECT_FLOAT_EQ(input->LastYaw(), 2);

    input->SetEnabled(true);
    Send(D(0, 500, 100));
    EXPECT_FLOAT_EQ(input->LastYaw(), 2) << "the drag cut short by the disable is not followed";
    Send(S(3, 0, 0));
    // 60 units down add one degree to the yaw of 2 kept across the disable.
    Send(D(3, 0, -60));
    EXPECT_FLOAT_EQ(input->LastYaw(), 3);
    world.StepSeconds(0.3);
    EXPECT_EQ(ShotsFired(), 1);
}

TEST_F(PlayerInputHandlerTest, TheCraftsDeathStopsFiring) {
    Send(S(0, 500, 500));
    world.StepSeconds(0.3);
    // The craft dies at 0.3 s, between the first shot at 0.2 s and the one due at 0.4 s, so a
    // count still at 1 means the firing loop ended.
    manager->Die();
    world.StepSeconds(1);
    EXPECT_EQ(ShotsFired(), 1);
    EXPECT_FALSE(input->enabled());
}

} // namespace
} // namespace Orvanta::Kestrion

/*
 * Checks the bot's aiming arithmetic by round trips: angles become a direction or a drag position,
 * and the angles that come back must match. The first test needs only the engine's quaternions.
 * The fixture loads the craft prefab and raises the static drag events of `InputManager`, then
 * reads the resulting rotation off the active weapon. Those events, the resource root and the
 * default preference store are shared by the process, so `SetUp` points them at test data and
 * `TearDown` resets them.
 */
#include "app/AutoplayBot.h"
#include "app/GameTypes.h"
#include "tests/app/GameProcess.h"

#include "Kestrion/App.h"
#include "Kestrion/InputManager.h"
#include "Kestrion/PlayerInputHandler.h"
#include "Kestrion/PlayerManager.h"
#include "Kestrion/Weapon.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace {

using app::AutoplayBot;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Orvanta::Kestrion::InputEventArgs;
using Orvanta::Kestrion::InputManager;

TEST(AutoplayBotAim, AnglesTowardUndoTheGunsEulerRotation) {
    // Each axis is tried alone with both signs, then both together, where the order of the
    // rotations matters.
    const Vector2 cases[] = {{0, 0}, {12, 0}, {-8, 0}, {0, 17}, {0, -19}, {21, -14}, {-9, 18}};
    for (Vector2 angles : cases) {
        Vector3 forward = Quaternion::Euler(angles.x, angles.y, 0) * Vector3::forward();
        // The factor makes the vector longer than a unit, so the result must depend on direction
        // only.
        Vector2 back = AutoplayBot::AnglesToward(forward * 37.5f);
        EXPECT_NEAR(back.x, angles.x, 1e-3f) << angles.x << ", " << angles.y;
        EXPECT_NEAR(back.y, angles.y, 1e-3f) << angles.x << ", " << angles.y;
    }
}

// The shipped craft's own input handler, fed the drag positions the bot computes, turns the gun to the
// angles the bot asked for, also on a second drag that continues from where the first one left it.
class AutoplayBotDrag : public ::testing::Test {
protected:
    void SetUp() override {
        app::GameTypes::Register();
        engine::Resources::SetRoot(KESTRION_ASSETS_DIR);
        engine::PreferenceStore::SetDefaultDataDirectory(dataDir.path());
        Orvanta::Kestrion::App::ResetForTests();
        engine::SceneObject* object =
            engine::Instantiate(engine::Resources::LoadTemplate("Prefabs/Player/Airplane"));
        // A fatal failure here skips the test body, but `TearDown` still runs.
        ASSERT_NE(object, nullptr);
        craft = object->GetComponent<Orvanta::Kestrion::PlayerManager>();
        handler = object->GetComponent<Orvanta::Kestrion::PlayerInputHandler>();
        ASSERT_TRUE(craft && handler);
        craft->Initialize();
    }
    void TearDown() override {
        Orvanta::Kestrion::App::ResetForTests();
        engine::PreferenceStore::CloseDefault();
        engine::Resources::UnloadAll();
    }

    // One drag from `start` to the bot's position for the angles; returns the gun's local angles.
    Vector2 DragTo(float yaw, float pitch, Vector2 start) {
        // Read before any event is raised, because the drag is computed from the angles the gun
        // has when it begins.
        const float startYaw = handler->LastYaw(), startPitch = handler->LastPitch();
        InputManager::OnStartDrag.Raise(InputEventArgs(0, start));
        InputManager::OnDrag.Raise(InputEventArgs(0, start));
        Vector2 at = AutoplayBot::DragPositionFor(yaw, pitch, start, startYaw, startPitch, handler->yawRange,
                                                  handler->pitchRange);
        InputManager::OnDrag.Raise(InputEventArgs(0, at));
        InputManager::OnEndDrag.Raise(InputEventArgs(0, at));
        Vector3 euler = craft->ActiveWeapon()->transform().localRotation().eulerAngles();
        // Maps angles above 180 to negative ones, so 348 becomes -12 and compares with the
        // requested value.
        auto signedAngle = [](float a) { return a > 180 ? a - 360 : a; };
        return {signedAngle(euler.x), signedAngle(euler.y)};
    }

    engine::testing::World world;
    engine::TemporaryDirectory dataDir;
    // Both point into the instantiated object and are not owned here.
    Orvanta::Kestrion::PlayerManager* craft = nullptr;
    Orvanta::Kestrion::PlayerInputHandler* handler = nullptr;
};

TEST_F(AutoplayBotDrag, InvertsTheInputHandlersDragMapping) {
    // With a symmetric range, swapped or negated limits could pass unnoticed.
    ASSERT_NE(handler->yawRange.x, -handler->yawRange.y) << "the shipped yaw range is meant to be asymmetric";
    const struct {
        float yaw, pitch;
        Vector2 start;
    } drags[] = {{9, -12, {540, 960}}, {-6, 15, {400, 700}}, {20, 3, {700, 1200}}, {0, 0, {540, 960}}};
    // The drags share one craft, so the second goes from (9, -12) to (-6, 15), a change of -15 and
    // +27.
    for (const auto& d : drags) {
        Vector2 angles = DragTo(d.yaw, d.pitch, d.start);
        EXPECT_NEAR(angles.x, d.yaw, 1e-2f);
        EXPECT_NEAR(angles.y, d.pitch, 1e-2f);
        EXPECT_NEAR(handler->LastYaw(), d.yaw, 1e-2f);
    }
}

} // namespace

/*
 * Checks the two visible answers to combat: an enemy's model flashing white when hit and the
 * camera rig shaking on an explosion. The flash overrides the renderer's emission and has to give
 * back the original colour; the shake moves the rig and has to bring it back to its resting place.
 * The fixture therefore records both resting states before any test disturbs them.
 */
#include "CombatTestSupport.h"
#include "Kestrion/CameraShake.h"
#include "Kestrion/GameSettings.h"
#include "Kestrion/HitFlash.h"
#include "engine/graphics/MeshRenderer.h"

namespace Orvanta::Kestrion::combat_test {
namespace {

// An enemy with a model that flashes, facing a craft whose camera rig shakes.
class HitFeedbackTest : public CombatTest {
protected:
    HitFeedbackTest() {
        GameSettings::ResetForTests();
        craft = SpawnWith<PlayerManager>("Prefabs/Craft");
        craft->Initialize();
        rig = &craft->RootCameraTransform()->sceneObject();
        // The shake is added while the rig is inactive and comes to life only when the rig is
        // switched on again.
        rig->SetActive(false);
        shake = &rig->AddComponent<CameraShake>();
        rig->SetActive(true);
        enemy = SpawnWith<EnemyManager>("Prefabs/Enemy", {0, 0, 10}, engine::Quaternion::Euler(0, 180, 0));
        // Enough for three bullets, so one hit leaves 20 health and an enemy that is still there
        // to flash.
        Author(*enemy, R"({"maxHealth": 30})");
        enemy->Initialize(Level(craft));
        engine::SceneObject* model = world.CreateObject("Model", &enemy->sceneObject());
        // A colour other than black, so that restoring the emission can be told apart from merely
        // clearing it. The model is in place before the flash is added to its parent.
        model->AddComponent<engine::MeshRenderer>().SetEmission({0.1f, 0.2f, 0.3f, 1});
        flash = &enemy->sceneObject().AddComponent<HitFlash>();
        renderer = model->GetComponent<engine::MeshRenderer>();
        rest = rig->transform().localPosition();
    }
    ~HitFeedbackTest() override { GameSettings::ResetForTests(); }

    // Distance of the rig from its resting place, in the craft's local space.
    float Moved() const { return (rig->transform().localPosition() - rest).Magnitude(); }

    PlayerManager* craft = nullptr;
    engine::SceneObject* rig = nullptr;
    CameraShake* shake = nullptr;
    EnemyManager* enemy = nullptr;
    HitFlash* flash = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    engine::Vector3 rest;
};

TEST_F(HitFeedbackTest, AHitFlashesTheEnemyWhiteAndTheFlashFadesBack) {
    craft->MachineGun()->Shot();
    ASSERT_TRUE(world.StepSeconds(1) > 0);
    ASSERT_FLOAT_EQ(enemy->Health(), 20);
    // The hit came within the last second; the flash lasts 0.12 s.
    EXPECT_FLOAT_EQ(flash->Amount(), 0);
    EXPECT_EQ(renderer->emission(), (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    flash->Flash();
    EXPECT_EQ(renderer->emission(), (engine::Color{1, 1, 1, 1}));
    // Three steps land inside the fade; the ten after them go past its end.
    world.Step(3, kDt);
    EXPECT_GT(flash->Amount(), 0);
    EXPECT_LT(flash->Amount(), 1);
    world.Step(10, kDt);
    EXPECT_EQ(renderer->emission(), (engine::Color{0.1f, 0.2f, 0.3f, 1}));
}

TEST_F(HitFeedbackTest, AnExplosionShakesTheCameraRigAndItComesBackToRest) {
    // Raises the static event directly, so the shake is tested without a shot and the enemy takes
    // no damage.
    EnemyManager::OnDie(enemy, engine::EventArgs::Empty); // 10 units away: full strength
    world.Step(3, kDt);
    EXPECT_GT(Moved(), 0.01f);
    EXPECT_LE(Moved(), shake->amplitude);
    world.StepSeconds(0.5);
    EXPECT_FALSE(shake->IsShaking());
    // The rig has to return exactly, since a small leftover would add up over many explosions.
    EXPECT_FLOAT_EQ(Moved(), 0);
}

TEST_F(HitFeedbackTest, TheShakeSettingTurnsItOff) {
    GameSettings::SetCameraShake(false);
    EnemyManager::OnDie(enemy, engine::EventArgs::Empty);
    world.Step(3, kDt);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_FLOAT_EQ(Moved(), 0);
    EXPECT_EQ(engine::PreferenceStore::Default().GetString(GameSettings::kShakeKey), "0");
}

} // namespace
} // namespace Orvanta::Kestrion::combat_test

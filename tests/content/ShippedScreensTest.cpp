// The game's screens as they ship (the UI template every game scene places), played headless on the
// default 1080 × 1920 screen: press feedback on every button, the settings popup and the coins that
// fly from a kill to the counter.
#include "app/GameTypes.h"

#include "Kestrion/App.h"
#include "Kestrion/EnemyManager.h"
#include "Kestrion/GameManager.h"
#include "Kestrion/GameSettings.h"
#include "Kestrion/Level.h"
#include "Kestrion/UICoinParticles.h"
#include "Kestrion/UIManager.h"
#include "Orvanta/FrameworkUI/HyperCasual/UISettingsView.h"
#include "Orvanta/FrameworkUI/UIBaseCanvas.h"
#include "Orvanta/FrameworkUI/UIButton.h"
#include "Orvanta/FrameworkUI/UIButtonPressedTransition.h"
#include "Orvanta/FrameworkUI/UIButtonScaleTransition.h"
#include "Orvanta/FrameworkUI/UIScaleTween.h"
#include "Orvanta/FrameworkUI/UIVerticalSplitTransition.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/TemporaryDirectory.h"
#include "engine/testing/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Orvanta::FrameworkUI::UIBaseCanvas;
using Orvanta::FrameworkUI::UIButton;
using Orvanta::FrameworkUI::HyperCasual::UISettingsView;
using Orvanta::Kestrion::App;
using Orvanta::Kestrion::GameSettings;
using Orvanta::Kestrion::UIManager;

// The URL opener set in the fixture's constructor appends here. At namespace scope, lambdas
// without captures can reach it, both the opener and the conditions given to Click. It is cleared
// for each test.
std::vector<std::string> opened;

class ShippedScreensTest : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60;

    // The members are built before this body runs, so the temporary directory and the world
    // already exist. Types, root, store and resets all come before Load, because the scene starts
    // up from them.
    ShippedScreensTest() {
        app::GameTypes::Register();
        engine::Resources::SetRoot(KESTRION_ASSETS_DIR);
        engine::PreferenceStore::SetDefaultDataDirectory(data.path());
        App::ResetForTests();
        GameSettings::ResetForTests();
        opened.clear();
        // Takes the place of opening a real browser; returning true reports the page as opened.
        engine::Application::SetUrlOpener([](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        Load();
    }
    // This body runs before the members are destroyed, so the store is closed while its directory
    // still exists.
    ~ShippedScreensTest() override {
        engine::Application::Reset();
        App::ResetForTests();
        GameSettings::ResetForTests();
        engine::PreferenceStore::CloseDefault();
        engine::Resources::UnloadAll();
    }

    // A function of its own because fatal assertions return from a void function and can't be used
    // in a constructor. If the scene doesn't load, the test framework skips the test body.
    void Load() {
        ASSERT_TRUE(world.LoadScene(App::GetSceneName()));
        world.Step(1, kDt);
    }
    // Looked up on each call rather than kept, so after a reload it finds the new scene's manager.
    UIManager& Ui() const { return *engine::Engine::Get().FindObjectOfType<UIManager>(); }
    UISettingsView& SettingsView() const {
        return *dynamic_cast<UISettingsView*>(Ui().SettingsCanvas()->Views()[0].Get());
    }
    // Finds a button by the handler it calls, so moving or renaming the object doesn't break a
    // test. A null screen or no match gives null, which Click turns into false.
    static UIButton* FindButton(UIBaseCanvas* screen, const std::string& method) {
        std::vector<UIButton*> buttons;
        if (screen) screen->sceneObject().GetComponentsInChildren(buttons, true);
        for (UIButton* b : buttons)
            for (const auto& call : b->OnClick().calls)
                if (call.method == method) return b;
        return nullptr;
    }
    // A mouse click at the button's centre, then frames until `done` (at most 3 s).
    bool Click(UIButton* button, const std::function<bool()>& done) {
        if (!button) return false;
        engine::Vector3 corners[4];
        button->RectTr()->GetWorldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre: (100, 200) and
        // (300, 260) give (200, 230).
        const engine::Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        engine::Input::InjectPointer(engine::Input::mouseLeft, at, engine::PointerAction::Down);
        engine::Input::InjectPointer(engine::Input::mouseLeft, at, engine::PointerAction::Up);
        // About 180 frames. A frame is stepped before `done` is first asked, so the injected press
        // and release get handled.
        for (double t = 0; t < 3; t += kDt) {
            world.Step(1, kDt);
            if (done()) return true;
        }
        return false;
    }
    static bool Shown(const UIBaseCanvas* screen) {
        return screen && screen->sceneObject().activeInHierarchy();
    }
    // "none" for a missing sprite lets the comparison fail with a readable message.
    std::string SoundIcon() const {
        const auto* icon =
            SettingsView().sceneObject().Find("Content/SoundButton/Icon")->GetComponent<engine::Image>();
        return icon->sprite() ? icon->sprite()->assetPath() : "none";
    }

    // The order matters: members are destroyed in reverse, so the world goes before the directory.
    engine::TemporaryDirectory data;
    engine::testing::World world;
};

TEST_F(ShippedScreensTest, EveryButtonGivesPressFeedbackPlayPulsesAndTheCompletedScreenSplits) {
    std::vector<UIButton*> buttons;
    Ui().sceneObject().GetComponentsInChildren(buttons, true);
    // Without this the loop below would pass on an empty list.
    ASSERT_GT(buttons.size(), 10u);
    for (UIButton* button : buttons) {
        const engine::Rect r = button->RectTr()->rect();
        // 300 × 150 has a ratio of 2 and is wide; a square, or a ratio of exactly 1.5, is treated
        // as round. Wide buttons need the pressed transition, the others the scale transition, and
        // having both is allowed.
        const bool wide = r.width > 1.5f * r.height;
        const bool sinks = button->GetComponent<Orvanta::FrameworkUI::UIButtonPressedTransition>();
        const bool shrinks = button->GetComponent<Orvanta::FrameworkUI::UIButtonScaleTransition>();
        EXPECT_TRUE(wide ? sinks : shrinks)
            << button->sceneObject().name() << (wide ? " (wide)" : " (round)");
    }
    EXPECT_NE(FindButton(Ui().MainMenuCanvas(), "PlayGameButtonHandler")
                  ->GetComponent<Orvanta::FrameworkUI::UIScaleTween>(),
              nullptr);
    EXPECT_NE(
        Ui().LevelPassedCanvas()->Views()[0]->GetComponent<Orvanta::FrameworkUI::UIVerticalSplitTransition>(),
        nullptr);
}

TEST_F(ShippedScreensTest, TheGearOpensSettingsWhoseSoundChoiceSurvivesAReloadAndWhosePagesAreHttps) {
    ASSERT_TRUE(Click(FindButton(Ui().MainMenuCanvas(), "ShowSettings"),
                      [&] { return Shown(Ui().SettingsCanvas()); }));
    // The store is empty and the settings were reset, so sound starts switched on.
    EXPECT_EQ(SoundIcon(), "Sprites/SoundOn");
    ASSERT_TRUE(Click(FindButton(Ui().SettingsCanvas(), "ClickSoundButtonHandler"),
                      [] { return GameSettings::Muted(); }));
    EXPECT_EQ(SoundIcon(), "Sprites/SoundOff");

    UIButton* terms = FindButton(Ui().SettingsCanvas(), "ClickTermsOfUseButtonHandler");
    UIButton* privacy = FindButton(Ui().SettingsCanvas(), "ClickPrivacyPolicyButtonHandler");
    // Waiting for an exact count also catches a handler that opens its page twice in a frame: the
    // size would skip 1 and the click would time out.
    ASSERT_TRUE(Click(terms, [] { return opened.size() == 1; }));
    ASSERT_TRUE(Click(privacy, [] { return opened.size() == 2; }));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://kestrion.example/terms/",
                                                "https://kestrion.example/privacy/"}));

    ASSERT_TRUE(Click(FindButton(Ui().SettingsCanvas(), "ClickHideSettingsButtonHandler"),
                      [&] { return !Shown(Ui().SettingsCanvas()); }));
    EXPECT_TRUE(Shown(Ui().MainMenuCanvas()));

    App::ReloadGameScene();
    world.Step(2, kDt);
    // Asked before the popup is opened, so the stored choice has to be taken over on load and not
    // first when the popup is shown.
    EXPECT_TRUE(SettingsView().IsMute()) << "the reloaded popup shows the stored choice";
    Ui().ShowSettings();
    EXPECT_EQ(SoundIcon(), "Sprites/SoundOff");
    EXPECT_TRUE(GameSettings::Muted());
}

TEST_F(ShippedScreensTest, AKillPaysAtOnceAndSendsCoinsFlyingToTheCounter) {
    ASSERT_TRUE(Click(FindButton(Ui().MainMenuCanvas(), "PlayGameButtonHandler"),
                      [&] { return Shown(Ui().GameplayCanvas()); }));
    // One second of play before enemies are looked for.
    world.Step(60, kDt);
    std::vector<Orvanta::Kestrion::EnemyManager*> enemies;
    engine::Engine::Get().FindObjectsOfType(enemies);
    ASSERT_FALSE(enemies.empty());
    auto* emitter =
        Ui().sceneObject().Find("EffectsCanvas/CoinFlight1")->GetComponent<engine::ParticleSystem>();
    ASSERT_FALSE(emitter->sceneObject().activeSelf());

    const int coins = App::Coins();
    // Raising the event with a real enemy as sender stands for a kill, so no shot has to hit. No
    // frame passes before the next three checks, so payment and coins must both come from the
    // event itself.
    Orvanta::Kestrion::EnemyManager::OnDie.Raise(enemies.front(), engine::EventArgs::Empty);
    EXPECT_GT(App::Coins(), coins) << "the counter follows at once";
    EXPECT_TRUE(emitter->sceneObject().activeSelf());
    EXPECT_EQ(emitter->particleCount(), 6);
    // After 30 frames, half a second, the coins are still in the air; after 60, one second, they
    // have to be gone. A change to the flight time has to stay between the two.
    world.Step(30, kDt);
    EXPECT_TRUE(emitter->sceneObject().activeSelf()) << "still flying";
    world.Step(30, kDt);
    EXPECT_FALSE(emitter->sceneObject().activeSelf()) << "landed and put away";
}

} // namespace

/*
 * Loads a scene with the stock manager and clicks through the settings popup by calling its
 * handlers directly, reading back the sound flag, the icon and the opened addresses. The URL
 * opener is replaced by one that records, so no browser is started. Showing and hiding take time,
 * so tests that depend on a finished transition step the world between clicks. Host names are
 * tested apart, without a scene.
 */
#include "Orvanta/FrameworkUI/HyperCasual/UISettingsView.h"
#include "../FrameworkUITestSupport.h"
#include "Orvanta/FrameworkUI/HyperCasual/MakerWebPages.h"
#include "Orvanta/FrameworkUI/HyperCasual/UIManager.h"
#include "engine/core/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace {

using namespace fuitest;
using Orvanta::FrameworkUI::HyperCasual::MakerWebPages;
using Orvanta::FrameworkUI::HyperCasual::MuteEventArgs;
using Orvanta::FrameworkUI::HyperCasual::UIManager;
using Orvanta::FrameworkUI::HyperCasual::UISettingsView;

// At file scope because the opener lambda captures nothing and NoteMute is a free function. They
// outlive a test, so the fixture empties them before each one.
std::vector<std::string> opened;
std::vector<bool> muteChanges;

void NoteMute(engine::Object*, const MuteEventArgs& e) {
    muteChanges.push_back(e.isMute);
}

// Settings.json: the stock manager over a main menu, a screen misnamed "SettingsCanvas" and the
// settings popup on "SettungsCanvas", whose pages live on pages.orvanta.example.
class UISettingsViewTest : public FrameworkUITest {
protected:
    UISettingsViewTest() {
        // A fatal assertion cannot be used in a constructor, so a failed load is only recorded,
        // and the lines below still rely on the scene being there.
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Settings"));
        manager = engine::Engine::Get().ActiveScene().Find("UI")->GetComponent<UIManager>();
        world.Step(1, dt);
        // Null if the first view is of another class; the first test asserts that it is not.
        view = dynamic_cast<UISettingsView*>(manager->SettingsCanvas()->Views()[0].Get());
        icon = engine::Engine::Get()
                   .ActiveScene()
                   .Find("UI/SettungsCanvas/Root/Settings/Content/SoundIcon")
                   ->GetComponent<engine::Image>();
        opened.clear();
        muteChanges.clear();
        engine::Application::SetUrlOpener([](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The opener is set through a static call and would otherwise stay in place after the fixture
    // is gone.
    ~UISettingsViewTest() override { engine::Application::Reset(); }

    // Gives "none" for a missing sprite, so a comparison fails with a readable value instead of
    // dereferencing null.
    std::string IconName() const { return icon->sprite() ? icon->sprite()->assetPath() : "none"; }

    UIManager* manager = nullptr;
    UISettingsView* view = nullptr;
    engine::Image* icon = nullptr;
};

TEST_F(UISettingsViewTest, OnlyTheScreenNamedSettungsCanvasBecomesTheSettingsScreen) {
    ASSERT_NE(manager->SettingsCanvas(), nullptr);
    EXPECT_EQ(manager->SettingsCanvas()->sceneObject().name(), "SettungsCanvas");
    EXPECT_NE(manager->MainMenuCanvas(), nullptr);
    // The scene has no screens for these two, and the manager reports them as null.
    EXPECT_EQ(manager->LevelPassedCanvas(), nullptr);
    EXPECT_EQ(manager->BonusGiftCanvas(), nullptr);
    ASSERT_NE(view, nullptr);
}

TEST_F(UISettingsViewTest, TwoSoundClicksBringTheIconAndTheFlagBackAndEachChangeIsAnnounced) {
    manager->ShowSettings();
    EXPECT_EQ(IconName(), "Sprites/SoundOn");
    // Added after the popup is shown, so the list holds only the changes made by the two clicks:
    // true, then false.
    view->OnMuteChanged.Add(&NoteMute);
    view->ClickSoundButtonHandler();
    EXPECT_TRUE(view->IsMute());
    EXPECT_EQ(IconName(), "Sprites/SoundOff");
    view->ClickSoundButtonHandler();
    EXPECT_FALSE(view->IsMute());
    EXPECT_EQ(IconName(), "Sprites/SoundOn");
    EXPECT_EQ(muteChanges, (std::vector<bool>{true, false}));
    view->OnMuteChanged.Remove(&NoteMute);
}

TEST_F(UISettingsViewTest, HidingSettingsHidesOnlyItsViewAndTheSoundStateSurvivesReopening) {
    manager->ShowSettings();
    // One second is 100 frames of 0.01, which lets the popup finish showing before it is clicked.
    StepFor(1);
    view->ClickSoundButtonHandler();
    view->ClickHideSettingsButtonHandler();
    StepFor(1);
    EXPECT_FALSE(manager->SettingsCanvas()->sceneObject().activeSelf());
    EXPECT_TRUE(manager->MainMenuCanvas()->sceneObject().activeSelf());
    EXPECT_TRUE(manager->MainMenuCanvas()->Views()[0]->sceneObject().activeSelf());

    // Clears the icon while the popup is hidden. Otherwise the old SoundOff sprite would still be
    // there, and the last check would pass even if reopening never set it.
    icon->SetSprite(nullptr);
    manager->ShowSettings();
    EXPECT_TRUE(view->IsMute());
    EXPECT_EQ(IconName(), "Sprites/SoundOff");
}

TEST_F(UISettingsViewTest, TheTwoPagesOpenOverHttpsOnTheConfiguredHost) {
    view->ClickTermsOfUseButtonHandler();
    view->ClickPrivacyPolicyButtonHandler();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://pages.orvanta.example/terms/",
                                                "https://pages.orvanta.example/privacy/"}));
}

// The refused rows each break the plain form in some way, such as a path, a user part, a port, a
// leading hyphen, an empty label, a trailing dot or a space. A single label such as "localhost" is
// accepted.
TEST(MakerWebPages, OnlyPlainHostNamesMakeAddresses) {
    const struct {
        const char* host;
        bool plain;
    } table[] = {{"orvanta.example", true},
                 {"a-b.c1.example", true},
                 {"localhost", true},
                 {"", false},
                 {"evil.example/phish?", false},
                 {"user@evil.example", false},
                 {"evil.example:8080", false},
                 {"-bad.example", false},
                 {"bad..example", false},
                 {"bad.example.", false},
                 {"sp ace.example", false}};
    for (const auto& row : table)
        EXPECT_EQ(MakerWebPages::IsHostName(row.host), row.plain) << row.host;

    // The world is needed here for its log, which the last expectation reads.
    engine::testing::World world;
    MakerWebPages pages;
    // Joined unchecked, this host would push the terms path behind "?x=" and into the query. The
    // refusal has to show in the log as an error.
    pages.webHost = "evil.example/phish?x=";
    EXPECT_EQ(pages.PageUrl(MakerWebPages::kTermsOfUsePath), "");
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "is not a plain host name"));
}

} // namespace

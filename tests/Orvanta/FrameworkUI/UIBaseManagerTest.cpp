/*
 * Loads the authored ScreenTree scene and checks what the manager has gathered once it wakes.
 * Loading is enough to trigger the work: the manager collects the screens in hierarchy order, and
 * screens, views and buttons receive their links to one another. The tests then compare those
 * links with objects looked up independently by path. Screens that are inactive, share a name or
 * lack a root are part of the scene on purpose, so a change to it can shift the indexes used here.
 */
#include "Orvanta/FrameworkUI/UIBaseManager.h"
#include "FrameworkUITestSupport.h"
#include "Orvanta/FrameworkUI/UIPanelView.h"
#include "Orvanta/FrameworkUI/UIPopupView.h"
#include "engine/scene/Camera.h"

namespace {

using namespace fuitest;
using Orvanta::FrameworkUI::UIButton;
using Orvanta::FrameworkUI::UIPopupView;

class UIBaseManagerTest : public FrameworkUITest {
protected:
    // Takes the full path from the top of the scene and also reaches objects below inactive
    // parents, such as the shop's.
    engine::SceneObject& Find(std::string_view path) {
        engine::SceneObject* object = engine::Engine::Get().ActiveScene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
};

TEST_F(UIBaseManagerTest, WakeInitialisesEveryScreenThenEveryButtonInHierarchyOrderInactiveOnesIncluded) {
    TestManager& manager = LoadUi("ScreenTree");

    std::vector<std::string> names;
    for (const auto& screen : manager.Screens()) {
        names.push_back(screen->sceneObject().name());
        EXPECT_EQ(screen->BaseManager(), &manager);
    }
    // Equal names are kept as separate entries, and names that differ in case are different
    // screens. The indexes 0 to 3 used in this file rely on this order.
    EXPECT_EQ(names, (std::vector<std::string>{"MainMenuCanvas", "ShopCanvas", "mainMenuCanvas",
                                               "MainMenuCanvas", "NoRootCanvas"}));

    // The shop sits under an inactive object and is inactive itself, and so are its view and button.
    UIBaseCanvas& shop = *manager.Screens()[1];
    EXPECT_FALSE(shop.sceneObject().activeInHierarchy());
    ASSERT_EQ(shop.Views().size(), 1u);
    // Views are held as the base type, so the cast also proves that the shop's view is a popup
    // before Content is asked for.
    auto* popup = dynamic_cast<UIPopupView*>(shop.Views()[0].Get());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->UIBaseCanvas(), &shop);
    EXPECT_EQ(popup->BaseManager(), &manager);
    EXPECT_EQ(popup->RectTr(), &popup->transform());
    EXPECT_EQ(&popup->Content()->sceneObject(), &Find("UI/Closed/ShopCanvas/Root/Shop/Content"));
    EXPECT_EQ(shop.Root(), &Find("UI/Closed/ShopCanvas/Root").transform());
    EXPECT_EQ(shop.Canvas(), shop.GetComponent<engine::Canvas>());

    // Play woke on its own as well; its feedback was still initialised once.
    for (const char* path :
         {"UI/MainMenuCanvas/Root/Menu/Play", "UI/Closed/ShopCanvas/Root/Shop/Content/Close"}) {
        engine::SceneObject& object = Find(path);
        auto* button = object.GetComponent<UIButton>();
        auto* feedback = object.GetComponent<TestButtonFeedback>();
        EXPECT_EQ(button->RectTr(), &object.transform()) << path;
        EXPECT_EQ(feedback->initializations, 1) << path;
        EXPECT_EQ(feedback->Button(), button) << path;
    }

    EXPECT_EQ(manager.ParticlesManager(), manager.GetComponent<TestParticles>());
    EXPECT_EQ(manager.UICamera(), Find("Camera").GetComponent<engine::Camera>());
}

// A missing root is not fatal: the screen is still registered and can be found by name, but has a
// null Root and an empty list of views.
TEST_F(UIBaseManagerTest, AScreenWithoutRootWarnsByNameAndHasNoViews) {
    TestManager& manager = LoadUi("ScreenTree");
    UIBaseCanvas* noRoot = manager.GetScreenByName("NoRootCanvas");
    ASSERT_NE(noRoot, nullptr);
    EXPECT_EQ(noRoot->Root(), nullptr);
    EXPECT_TRUE(noRoot->Views().empty());
    // The count covers the whole scene, so this also proves that none of the other screens gave a
    // warning.
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(
        world.Log().Contains(engine::LogLevel::Warning, "'NoRootCanvas' has no child named \"Root\""));

    // Its view under "root" is never shown: the screen keeps its authored state.
    noRoot->Hide();
    noRoot->Show();
    EXPECT_TRUE(noRoot->sceneObject().activeSelf());
    // The holder is called "root" in lower case and the match is case-sensitive, so no screen
    // takes the view below it.
    EXPECT_EQ(Find("UI/NoRootCanvas/root/Orphan").GetComponent<UIBaseView>()->UIBaseCanvas(), nullptr);
}

// Screens 0 and 3 are both called "MainMenuCanvas", and the lookup has to return screen 0. Other
// capitals, a trailing space, a mere prefix and an empty name each give null instead of a near
// match.
TEST_F(UIBaseManagerTest, GetScreenByNameIsExactCaseSensitiveAndTakesTheFirstInHierarchyOrder) {
    TestManager& manager = LoadUi("ScreenTree");
    const auto& screens = manager.Screens();
    // The table holds pointers because comparing names could not tell screen 0 from its namesake.
    const struct {
        const char* name;
        UIBaseCanvas* expected;
    } cases[] = {
        {"MainMenuCanvas", screens[0].Get()},
        {"mainMenuCanvas", screens[2].Get()},
        {"ShopCanvas", screens[1].Get()},
        {"MAINMENUCANVAS", nullptr},
        {"MainMenuCanvas ", nullptr},
        {"Shop", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(manager.GetScreenByName(c.name), c.expected) << '"' << c.name << '"';
}

} // namespace

#include "app/GameTypes.h"
#include "tests/app/GameProcess.h"

#include "Kestrion/App.h"
#include "Kestrion/UIManager.h"
#include "Orvanta/FrameworkUI/UIBaseCanvas.h"
#include "Orvanta/FrameworkUI/UIButton.h"
#include "engine/core/Engine.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlEvents.h"
#include "engine/render/Window.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/testing/World.h"
#include "engine/ui/LayoutRect.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::TemporaryDirectory;
using kestrion_test::GameRun;
using kestrion_test::RunGame;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Colour at (x, y) from the top-left corner.
    const unsigned char* At(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    }
};

bool LoadPng(const std::string& file, Picture& picture) {
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
    if (!data) return false;
    picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 3);
    stbi_image_free(data);
    return true;
}

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string list = path ? path : "";
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (access((list.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// The main menu of a fresh game, drawn in a 540 × 960 window and written by --screenshot: the title
// in white on the sky, the orange play button and the blue shop button where the scene puts them
// (reference canvas 1080 × 1920, so half its units), the 3D ground below.
TEST(WindowedGame, MainMenuScreenshotShowsTitleAndButtons) {
    TemporaryDirectory data;
    const std::string shot = data.path() + "/menu.png";
    const std::vector<std::string> args{"--data-dir", data.path(), "--frames", "45", "--screenshot", shot};
    // A sanitized game leaves the leaks of Mesa's GL driver unchecked, as this program does.
    const std::pair<std::string, std::string> noDriverLeakCheck{"ASAN_OPTIONS", "detect_leaks=0"};
    GameRun run = RunGame(args, data.path(), {{"SDL_VIDEODRIVER", "offscreen"}, noDriverLeakCheck});
    if (run.exitCode == 3 && OnPath("xvfb-run"))
        run = RunGame(args, data.path(), {noDriverLeakCheck}, {"xvfb-run", "-a"});
    if (run.exitCode == 3)
        GTEST_SKIP() << "no window: neither SDL's offscreen driver nor xvfb-run works here: " << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Picture p;
    ASSERT_TRUE(LoadPng(shot, p)) << shot;
    ASSERT_EQ(p.width, 540);
    ASSERT_EQ(p.height, 960);

    int white = 0;
    for (int y = 130; y < 200; ++y)
        for (int x = 40; x < 500; ++x) {
            const unsigned char* c = p.At(x, y);
            white += c[0] > 235 && c[1] > 235 && c[2] > 235;
        }
    EXPECT_GT(white, 1500) << "the white title letters";

    const unsigned char* play = p.At(150, 960 - 270);
    EXPECT_TRUE(play[0] > 220 && play[1] > 140 && play[1] < 210 && play[2] < 90)
        << "play button: " << int(play[0]) << "," << int(play[1]) << "," << int(play[2]);
    const unsigned char* shop = p.At(180, 960 - 155);
    EXPECT_TRUE(shop[2] > 220 && shop[0] < 110)
        << "shop button: " << int(shop[0]) << "," << int(shop[1]) << "," << int(shop[2]);
    const unsigned char* sky = p.At(20, 20);
    EXPECT_GT(sky[2], sky[0] + 60) << "blue sky";
    const unsigned char* ground = p.At(20, 940);
    EXPECT_TRUE(ground[1] > ground[0] && ground[1] > ground[2]) << "green ground";
}

int clicks = 0;
void CountClick() {
    ++clicks;
}

// A finger tap on the main menu's shop button, pushed through SDL's event queue the way a touch
// screen delivers it (the finger events and the mouse events SDL makes up from them), presses the
// button exactly once.
TEST(WindowedGame, TapOnTheTouchScreenPressesAButtonOnce) {
    engine::testing::World world;
    app::GameTypes::Register();
    engine::Resources::SetRoot(KESTRION_ASSETS_DIR);
    TemporaryDirectory data;
    engine::PreferenceStore::SetDefaultDataDirectory(data.path());
    Orvanta::Kestrion::App::ResetForTests();

    engine::WindowSettings settings;
    settings.hidden = true;
    settings.vsync = false;
    settings.videoDriver = "offscreen";
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Create(settings, error);
    if (!window) GTEST_SKIP() << "no offscreen GL window on this machine: " << error;
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::Create(*window, error);
    ASSERT_NE(renderer, nullptr) << error;
    engine::Engine::Get().AddSystem(renderer.get());
    window->SyncScreen();
    engine::SdlEvents events(*window);

    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(Orvanta::Kestrion::App::GetSceneName()));
    world.Step(60);
    auto* ui = engine::Engine::Get().FindObjectOfType<Orvanta::Kestrion::UIManager>();
    ASSERT_NE(ui, nullptr);
    std::vector<Orvanta::FrameworkUI::UIButton*> buttons;
    ui->MainMenuCanvas()->sceneObject().GetComponentsInChildren(buttons);
    Orvanta::FrameworkUI::UIButton* shop = nullptr;
    for (auto* b : buttons)
        for (const auto& call : b->OnClick().calls)
            if (call.method == "ClickShopButtonHandler") shop = b;
    ASSERT_NE(shop, nullptr);
    clicks = 0;
    shop->OnClick().AddListener(&CountClick);

    engine::Vector3 corners[4];
    shop->RectTr()->GetWorldCorners(corners);
    const float px = (corners[0].x + corners[2].x) / 2, py = (corners[0].y + corners[2].y) / 2;
    const engine::Vector2 points = window->size();
    const float fx = px / points.x, fy = 1 - py / points.y; // SDL: normalised, from the top-left
    auto push = [&](Uint32 fingerType, Uint32 mouseType) {
        SDL_Event finger{};
        finger.type = fingerType;
        finger.tfinger.touchId = 1;
        finger.tfinger.fingerId = 7;
        finger.tfinger.x = fx;
        finger.tfinger.y = fy;
        SDL_PushEvent(&finger);
        SDL_Event mouse{};
        mouse.type = mouseType;
        mouse.button.which = SDL_TOUCH_MOUSEID;
        mouse.button.button = SDL_BUTTON_LEFT;
        mouse.button.x = static_cast<int>(px);
        mouse.button.y = static_cast<int>(points.y - py);
        SDL_PushEvent(&mouse);
        events.Pump();
        world.Step();
    };
    push(SDL_FINGERDOWN, SDL_MOUSEBUTTONDOWN);
    push(SDL_FINGERUP, SDL_MOUSEBUTTONUP);
    world.Step(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ui->ShopCanvas()->sceneObject().activeInHierarchy());

    shop->OnClick().RemoveListener(&CountClick);
    engine::Engine::Get().RemoveSystem(renderer.get());
    Orvanta::Kestrion::App::ResetForTests();
    engine::PreferenceStore::CloseDefault();
    engine::Resources::UnloadAll();
}

} // namespace

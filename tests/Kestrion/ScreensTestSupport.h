#pragma once
#include "Kestrion/App.h"
#include "Kestrion/GameManager.h"
#include "Kestrion/Level.h"
#include "Kestrion/PlayerManager.h"
#include "Kestrion/UIManager.h"
#include "Orvanta/FrameworkUI/UIBaseCanvas.h"
#include "Orvanta/Lang/Localizer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RichLabel.h"
#include "tests/Kestrion/StateTestSupport.h"
#include <functional>
#include <string>

namespace Orvanta::Kestrion::screens_test {

// The game scene "Airplanes" of tests/data/kestrion/screens: a game manager, the five screens with
// the game's views, and a floating-text pool with two slots. Its catalogue holds OneEnemy (a craft
// and one enemy 40 units ahead, awake from the start) and NoEnemies (a craft alone). Its English file
// has only the word "level"; its Russian one that, the first praise word and "escaped" by count.
class ScreensTest : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60;
    static constexpr int kOneEnemy = 0;
    static constexpr int kNoEnemies = 1;
    static constexpr int kTwoGroups = 2;

    ScreensTest() {
        engine::TypeRegistry& registry = engine::TypeRegistry::Get();
        engine::RegisterEngineTypes(registry);
        Orvanta::RegisterTypes(registry);
        Orvanta::Kestrion::RegisterTypes(registry);
        engine::Resources::SetRoot(KESTRION_TEST_DATA_DIR "/kestrion/screens");
        engine::PreferenceStore::SetDefaultDataDirectory(dataDir.path());
        App::ResetForTests();
        Lang::Localizer::ResetForTests();
    }
    ~ScreensTest() override {
        Lang::Localizer::ResetForTests();
        App::ResetForTests();
        engine::PreferenceStore::CloseDefault();
        engine::Resources::UnloadAll();
    }

    // Loads the game scene and runs its first frame: the level is cloned, the main menu shown.
    void StartScene() {
        ASSERT_TRUE(world.LoadScene("Airplanes"));
        world.Step(1, kDt);
    }

    engine::SceneObject& Ui() const {
        engine::SceneObject* ui = engine::Engine::Get().ActiveScene().Find("UI");
        EXPECT_NE(ui, nullptr);
        return *ui;
    }
    UIManager& Manager() const { return *Ui().GetComponent<UIManager>(); }
    engine::SceneObject& Find(const std::string& path) const {
        engine::SceneObject* found = Ui().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    template <class T> T& Get(const std::string& path) const { return *Find(path).GetComponent<T>(); }
    bool IsShown(const std::string& screen) const { return Find(screen).activeInHierarchy(); }
    std::string Label(const std::string& path) const { return Get<engine::RichLabel>(path).text(); }
    PlayerManager& Player() const { return *Manager().GameManager()->Level()->PlayerManager(); }

    // A mouse click at the centre of the UI object at `path`, delivered in the next frame.
    void Click(const std::string& path) {
        engine::Vector3 corners[4];
        static_cast<engine::LayoutRect&>(Find(path).transform()).GetWorldCorners(corners);
        const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        engine::Input::InjectPointer(engine::Input::mouseLeft, {centre.x, centre.y},
                                     engine::PointerAction::Down);
        engine::Input::InjectPointer(engine::Input::mouseLeft, {centre.x, centre.y},
                                     engine::PointerAction::Up);
        world.Step(1, kDt);
    }

    // Steps frames until `done` holds (checked after each frame); false after `seconds`.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += kDt) {
            world.Step(1, kDt);
            if (done()) return true;
        }
        return false;
    }

    // The saved record, as the store holds it now.
    std::string SavedRecord() {
        return engine::PreferenceStore::Default().GetEncryptedString(App::kSaveKey, "");
    }

    engine::testing::World world;
    engine::TemporaryDirectory dataDir;
};

} // namespace Orvanta::Kestrion::screens_test

#pragma once
#include "Orvanta/FrameworkUI/UIBaseCanvas.h"
#include "Orvanta/FrameworkUI/UIBaseManager.h"
#include "Orvanta/FrameworkUI/UIBaseParticles.h"
#include "Orvanta/FrameworkUI/UIBaseView.h"
#include "Orvanta/FrameworkUI/UIButton.h"
#include "Orvanta/FrameworkUI/UIButtonTransition.h"
#include "Orvanta/RegisterTypes.h"
#include "engine/RegisterEngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "engine/data/Fields.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/TypeRegistry.h"
#include "engine/testing/TakeJoined.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace fuitest {

using Orvanta::FrameworkUI::UIBaseCanvas;
using Orvanta::FrameworkUI::UIBaseView;

// A concrete manager that lets tests look screens up.
class TestManager : public Orvanta::FrameworkUI::UIBaseManager {
public:
    using UIBaseManager::GetScreenByName;
};

// A screen that shows its count of completed hides.
class TestCanvas : public UIBaseCanvas {
public:
    int CountHidingViews() const { return countHidingViews; }
};

class TestParticles : public Orvanta::FrameworkUI::UIBaseParticles {};

// Counts what the button hands its press feedback.
class TestButtonFeedback : public Orvanta::FrameworkUI::UIButtonTransition {
public:
    int initializations = 0;
    int downs = 0;
    int ups = 0;
    Orvanta::FrameworkUI::UIButton* Button() const { return button.Get(); }

    void Initialize(Orvanta::FrameworkUI::UIButton& b) override {
        UIButtonTransition::Initialize(b);
        ++initializations;
    }
    void OnPointerDown(engine::PointerEventData&) override { ++downs; }
    void OnPointerUp(engine::PointerEventData&) override { ++ups; }
};

// A bindable target for authored click lists.
class ClickCounter : public engine::Component {
public:
    int clicks = 0;
    void Click() { ++clicks; }
    void Describe(engine::Fields& f) override { f.Method("Click", &ClickCounter::Click); }
};

// Appends "enable <name>" / "disable <name>" to a shared journal.
class HookProbe : public engine::Component {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }

protected:
    void OnEnable() override { Journal().push_back("enable " + sceneObject().name()); }
    void OnDisable() override { Journal().push_back("disable " + sceneObject().name()); }
};

// The journal so far, joined with ", ", and cleared.
inline std::string TakeJournal() {
    return engine::testing::TakeJoined(HookProbe::Journal());
}

// Records a view's four events: counts, the game time of the last of each, and journal lines such as
// "start-show Menu".
class ViewEvents {
public:
    explicit ViewEvents(UIBaseView& v) : view(v) {
        view.OnStartShowingEvent.Add<&ViewEvents::StartShowing>(this);
        view.OnEndShowingEvent.Add<&ViewEvents::EndShowing>(this);
        view.OnStartHidingEvent.Add<&ViewEvents::StartHiding>(this);
        view.OnEndHidingEvent.Add<&ViewEvents::EndHiding>(this);
    }
    ~ViewEvents() {
        view.OnStartShowingEvent.Remove<&ViewEvents::StartShowing>(this);
        view.OnEndShowingEvent.Remove<&ViewEvents::EndShowing>(this);
        view.OnStartHidingEvent.Remove<&ViewEvents::StartHiding>(this);
        view.OnEndHidingEvent.Remove<&ViewEvents::EndHiding>(this);
    }
    ViewEvents(const ViewEvents&) = delete;
    ViewEvents& operator=(const ViewEvents&) = delete;

    int startShowing = 0, endShowing = 0, startHiding = 0, endHiding = 0;
    double endShowingAt = -1, endHidingAt = -1;

private:
    void Note(engine::Object* sender, const engine::EventArgs& e, const char* what) {
        EXPECT_EQ(sender, &view);
        EXPECT_EQ(&e, &engine::EventArgs::Empty);
        HookProbe::Journal().push_back(std::string(what) + " " + view.sceneObject().name());
    }
    void StartShowing(engine::Object* s, const engine::EventArgs& e) {
        Note(s, e, "start-show");
        ++startShowing;
    }
    void EndShowing(engine::Object* s, const engine::EventArgs& e) {
        Note(s, e, "end-show");
        ++endShowing;
        endShowingAt = engine::Time::time();
    }
    void StartHiding(engine::Object* s, const engine::EventArgs& e) {
        Note(s, e, "start-hide");
        ++startHiding;
    }
    void EndHiding(engine::Object* s, const engine::EventArgs& e) {
        Note(s, e, "end-hide");
        ++endHiding;
        endHidingAt = engine::Time::time();
    }

    UIBaseView& view;
};

// A fresh world with the engine's, the library's and these test types registered, the asset root at
// the framework's test data, and helpers to build UI trees in code or load them from files.
class FrameworkUITest : public ::testing::Test {
protected:
    static constexpr double dt = 0.01;

    FrameworkUITest() {
        engine::TypeRegistry& registry = engine::TypeRegistry::Get();
        engine::RegisterEngineTypes(registry);
        Orvanta::RegisterTypes(registry);
        registry.Register<TestManager>("TestManager");
        registry.Register<TestCanvas>("TestCanvas");
        registry.Register<TestParticles>("TestParticles");
        registry.Register<TestButtonFeedback>("TestButtonFeedback");
        registry.Register<ClickCounter>("ClickCounter");
        registry.Register<HookProbe>("HookProbe");
        engine::Resources::SetRoot(KESTRION_TEST_DATA_DIR "/frameworkui");
        HookProbe::Journal().clear();
    }
    ~FrameworkUITest() override { engine::Resources::UnloadAll(); }

    // Loads Scenes/<name>.json and returns the manager on its root object "UI".
    TestManager& LoadUi(const std::string& name) {
        engine::DataErrors errors;
        const bool loaded = engine::SceneManager::LoadSceneNow(name, &errors);
        EXPECT_TRUE(loaded) << (errors.empty() ? "" : errors[0].ToString());
        engine::SceneObject* ui = engine::Engine::Get().ActiveScene().Find("UI");
        EXPECT_NE(ui, nullptr);
        TestManager* manager = ui ? ui->GetComponent<TestManager>() : nullptr;
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    // An inactive UI root to build under; Start adds the manager and wakes it.
    engine::SceneObject& MakeUi() {
        engine::SceneObject* ui = world.CreateObject("UI", nullptr, true);
        ui->SetActive(false);
        return *ui;
    }
    TestManager& Start(engine::SceneObject& ui) {
        auto& manager = ui.AddComponent<TestManager>();
        ui.SetActive(true);
        return manager;
    }

    // A screen object with a canvas and a TestCanvas, and its "Root"; returns Root.
    engine::SceneObject& MakeScreen(engine::SceneObject& ui, const std::string& name, bool active = true) {
        engine::SceneObject* screen = world.CreateObject(name, &ui, true);
        screen->SetActive(active);
        screen->AddComponent<engine::Canvas>();
        screen->AddComponent<TestCanvas>();
        return *world.CreateObject("Root", screen, true);
    }
    static TestCanvas& ScreenOf(engine::SceneObject& root) {
        return *root.parent()->GetComponent<TestCanvas>();
    }

    // A view of type V named `name` under `parent`.
    template <class V = UIBaseView>
    V& MakeView(engine::SceneObject& parent, const std::string& name, bool active = false) {
        engine::SceneObject* object = world.CreateObject(name, &parent, true);
        object->SetActive(active);
        return object->AddComponent<V>();
    }

    // Steps frames of `dt` until `done` holds after one (at most `limit` seconds); returns the game
    // seconds that passed.
    double StepUntil(const std::function<bool()>& done, double limit = 5) {
        const double start = engine::Time::time();
        while (!done() && engine::Time::time() - start < limit)
            world.Step(1, dt);
        return engine::Time::time() - start;
    }
    // Steps whole frames of `dt` covering `seconds`.
    void StepFor(double seconds) { world.Step(static_cast<int>(seconds / dt + 0.5), dt); }

    engine::testing::World world;
};

} // namespace fuitest

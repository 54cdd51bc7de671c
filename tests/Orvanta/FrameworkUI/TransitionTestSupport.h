#pragma once
#include "FrameworkUITestSupport.h"
#include <memory>

namespace fuitest {

// The Transitions scene: one screen per transition under test, each holding one view, all off.
class TransitionTest : public FrameworkUITest {
protected:
    TransitionTest() : manager(LoadUi("Transitions")) {}

    // The screen named `screenName` and its only view, with its events recorded.
    struct Subject {
        UIBaseCanvas* screen = nullptr;
        UIBaseView* view = nullptr;
        std::unique_ptr<ViewEvents> events;

        engine::LayoutRect& rect() const { return *view->RectTr(); }
        bool on() const { return view->sceneObject().activeSelf(); }
    };
    Subject Get(const char* screenName) {
        Subject s;
        s.screen = manager.GetScreenByName(screenName);
        EXPECT_NE(s.screen, nullptr) << screenName;
        if (!s.screen || s.screen->Views().size() != 1) {
            ADD_FAILURE() << screenName << " has no single view";
            return s;
        }
        s.view = s.screen->Views()[0].Get();
        s.events = std::make_unique<ViewEvents>(*s.view);
        return s;
    }
    // Shows the subject and lets the show run to its end.
    void ShowFully(Subject& s) {
        s.screen->Show();
        StepFor(1.5);
        ASSERT_EQ(s.events->endShowing, 1);
    }

    TestManager& manager;
};

} // namespace fuitest

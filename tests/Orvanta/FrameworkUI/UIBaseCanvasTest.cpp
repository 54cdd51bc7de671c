/*
 * Drives a screen through its views' shows and hides and checks when the screen object itself goes
 * on or off. A view that starts to show switches the screen on and sets its count of completed
 * hides to zero; a hide that ends adds one, and the screen goes off when the count reaches the
 * number of views. Views have to be in place before Start, because the screen gathers them then.
 * The probes write to a shared journal, which gives the order across objects, while ViewEvents
 * counts the events of one view.
 */
#include "Orvanta/FrameworkUI/UIBaseCanvas.h"
#include "FrameworkUITestSupport.h"
#include "Orvanta/FrameworkUI/UIPanelSimpleMoving.h"
#include "Orvanta/FrameworkUI/UIPanelView.h"
#include <cctype>
#include <string>

namespace {

using namespace fuitest;
using Orvanta::FrameworkUI::UIPanelSimpleMoving;
using Orvanta::FrameworkUI::UIPanelView;

// Lets tests show one view on its own, as a screen does for each of its views.
class SoloView : public UIBaseView {
public:
    using UIBaseView::Show;
};

// A screen "Screen" (off, as screens are authored) with the views A and B, no transitions.
class UIBaseCanvasTest : public FrameworkUITest {
protected:
    UIBaseCanvasTest() : ui(MakeUi()), root(MakeScreen(ui, "Screen", false)) {}

    // The probe on root's parent reports as "Screen", since that parent is the screen object and
    // root is just the holder of its views. Everything is attached before Start, and ScreenOf is
    // asked afterwards.
    void Build() {
        a = &MakeView<SoloView>(root, "A");
        b = &MakeView<SoloView>(root, "B");
        a->sceneObject().AddComponent<HookProbe>();
        b->sceneObject().AddComponent<HookProbe>();
        root.parent()->AddComponent<HookProbe>();
        Start(ui);
        screen = &ScreenOf(root);
    }
    bool ScreenOn() const { return screen->sceneObject().activeSelf(); }

    engine::SceneObject& ui;
    engine::SceneObject& root;
    SoloView* a = nullptr;
    SoloView* b = nullptr;
    TestCanvas* screen = nullptr;
};

TEST_F(UIBaseCanvasTest, ShowingAndHidingRunTheEffectsOfEachViewInOrder) {
    Build();
    ViewEvents eventsA(*a), eventsB(*b);
    // Reading the journal also empties it, so this call drops what Build recorded and the next
    // read begins with the show.
    TakeJournal();

    // The screen switches itself on from A's start of showing, so the enable hooks below it run there.
    screen->Show();
    EXPECT_EQ(TakeJournal(),
              "enable Screen, enable A, start-show A, end-show A, enable B, start-show B, end-show B");
    EXPECT_TRUE(ScreenOn());

    // The screen goes off when B's hide ends, before others hear of that end.
    screen->Hide();
    EXPECT_EQ(TakeJournal(), "start-hide A, disable A, end-hide A, start-hide B, disable B, disable Screen, "
                             "end-hide B");
    EXPECT_FALSE(ScreenOn());
    EXPECT_FALSE(a->sceneObject().activeSelf());
    // The count stays at two after the screen has gone off; the next show is what clears it.
    EXPECT_EQ(screen->CountHidingViews(), 2);

    // Showing shown views raises their start events again.
    screen->Show();
    screen->Show();
    // One show at the top and two here make three. Without transitions each show ends at once, so
    // the end count keeps pace.
    EXPECT_EQ(eventsA.startShowing, 3);
    EXPECT_EQ(eventsA.endShowing, 3);
}

TEST_F(UIBaseCanvasTest, CompletedHidesAreCountedUntilAShowResetsThem) {
    Build();
    struct Case {
        const char* steps; // a/b: hide that view; A/B: show it; S: show the screen
        int count;
        bool screenOn;
        const char* note;
    };
    // With two views the screen goes off at a count of 2, whichever views the hides came from. In
    // "S a a b a B" the second a already switches it off, b and a take the count to 4, and B's
    // show brings it to 0 and the screen back on. In "S a b A b" A's show clears a count of 2, so
    // the last b makes it 1.
    const Case cases[] = {
        {"S a", 1, true, "one of two hides"},
        {"S a b", 2, false, "both hidden"},
        {"S a a", 2, false, "the same view twice counts twice"},
        {"S a a b", 3, false, "past the number of views"},
        {"S a a b a", 4, false, "still past it: nothing changes"},
        {"S a a b a B", 0, true, "a show resets the count"},
        {"S a a b a B a", 1, true, "counting from the reset"},
        {"S a b A b", 1, true, "B was off already; its hide still counts"},
        {"S a A b", 1, true, "A's show reset A's hide"},
    };
    // The cases share one screen without rebuilding it. That works because each begins with S,
    // which clears the count and switches the screen on again whatever the case before left.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.steps) + ": " + c.note);
        for (const char* step = c.steps; *step; ++step) {
            if (*step == ' ') continue;
            if (*step == 'S') {
                screen->Show();
                continue;
            }
            SoloView& view = (*step == 'a' || *step == 'A') ? *a : *b;
            if (std::islower(static_cast<unsigned char>(*step)))
                view.Hide();
            else
                view.Show();
        }
        EXPECT_EQ(screen->CountHidingViews(), c.count);
        EXPECT_EQ(ScreenOn(), c.screenOn);
    }
}

// A's hide counts 1 at once, and A's show at 0.3 s clears it while Slow is still moving. Slow
// finishes at 0.6 s and makes the count 1 instead of 2, so the screen has to stay on although Slow
// itself is off.
TEST_F(UIBaseCanvasTest, AShowResetsTheCountWhileAnotherViewIsStillHiding) {
    a = &MakeView<SoloView>(root, "A");
    engine::SceneObject& slow = *world.CreateObject("Slow", &root, true);
    slow.SetActive(false);
    slow.AddComponent<UIPanelView>();
    slow.AddComponent<UIPanelSimpleMoving>();
    Start(ui);
    screen = &ScreenOf(root);
    screen->Show();
    StepFor(1);

    screen->Hide(); // A ends at once, Slow animates for 0.6 s
    EXPECT_EQ(screen->CountHidingViews(), 1);
    StepFor(0.3);
    a->Show();
    EXPECT_EQ(screen->CountHidingViews(), 0);
    StepFor(0.5);
    EXPECT_FALSE(slow.activeSelf());
    EXPECT_EQ(screen->CountHidingViews(), 1);
    EXPECT_TRUE(ScreenOn());
}

// The screen is switched by events of its views, so with no views neither Show nor Hide can change
// it, from either starting state.
TEST_F(UIBaseCanvasTest, AScreenWithoutViewsKeepsItsAuthoredState) {
    for (bool on : {false, true}) {
        root.parent()->SetActive(on);
        // Start may run just once for both passes; the second pass finds the manager that the
        // first one left on ui.
        if (!ui.GetComponent<TestManager>()) Start(ui);
        screen = &ScreenOf(root);
        screen->Show();
        EXPECT_EQ(ScreenOn(), on);
        screen->Hide();
        EXPECT_EQ(ScreenOn(), on);
    }
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Warning), 0);
}

// The second "Root" is created after the fixture's root under the same parent, so it comes later
// in child order. Its view is left out of Views and never learns of a screen.
TEST_F(UIBaseCanvasTest, OnlyTheFirstDirectChildNamedRootHoldsTheViews) {
    engine::SceneObject& second = *world.CreateObject("Root", root.parent(), true);
    a = &MakeView<SoloView>(root, "A");
    UIBaseView& stray = MakeView(second, "Stray");
    Start(ui);
    screen = &ScreenOf(root);
    EXPECT_EQ(screen->Root(), &root.transform());
    ASSERT_EQ(screen->Views().size(), 1u);
    EXPECT_EQ(screen->Views()[0].Get(), a);
    EXPECT_EQ(stray.UIBaseCanvas(), nullptr);
}

} // namespace

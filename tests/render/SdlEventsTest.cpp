/*
 * Feeds hand-made SDL events to SdlEvents and checks what the engine's Input reports in the
 * following frame. Frame passes its events to Handle in order, steps the world once and returns
 * the pointer events of that step. Only the last test goes through SDL's own queue and Pump. Held
 * buttons, fingers and keys carry over from one Frame call to the next within a test, so the order
 * of the calls matters. Expected positions assume a window of 540 × 960 pixels with y counted from
 * the bottom.
 */
#include "engine/render/SdlEvents.h"
#include "RenderTestSupport.h"
#include "engine/input/Input.h"
#include <SDL.h>
#include <vector>

using namespace engine;

namespace {

class SdlEventsTest : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // There is no window when the base SetUp could not provide one, and SdlEvents needs one to
        // refer to.
        if (window) events = std::make_unique<SdlEvents>(*window);
    }

    // SDL gives finger positions as fractions of the window from its top left corner, not as
    // pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Here x and y are window coordinates from the top left. The default for which stands for an
    // ordinary mouse; SDL_TOUCH_MOUSEID marks a mouse event that SDL made up from a touch.
    static SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    // The pointer events of the frame run after the given SDL events.
    std::vector<PointerEvent> Frame(std::initializer_list<SDL_Event> list) {
        for (const SDL_Event& e : list)
            events->Handle(e);
        world.Step();
        auto span = Input::pointerEvents();
        // Copies the events out, so a test can keep the result of one frame while running the
        // next.
        return {span.begin(), span.end()};
    }

    std::unique_ptr<SdlEvents> events;
};

TEST_F(SdlEventsTest, ATapIsOneTouchAndNoMouseClick) {
    // SDL can report a touch a second time as mouse input. The list mixes both kinds, and just the
    // two finger events may come through.
    SDL_Event mirroredMotion{};
    mirroredMotion.type = SDL_MOUSEMOTION;
    mirroredMotion.motion.which = SDL_TOUCH_MOUSEID;
    const auto frame = Frame({Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f),
                              Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 240, SDL_TOUCH_MOUSEID),
                              mirroredMotion, Finger(SDL_FINGERUP, 77, 0.5f, 0.25f),
                              Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 270, 240, SDL_TOUCH_MOUSEID)});
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].pointerId, 0);
    EXPECT_EQ(frame[0].action, PointerAction::Down);
    // 0.5 × 540 = 270 across, and 0.25 × 960 = 240 from the top is 960 - 240 = 720 from the
    // bottom.
    EXPECT_EQ(frame[0].position, Vector2(270, 720));
    EXPECT_EQ(frame[1].pointerId, 0);
    EXPECT_EQ(frame[1].action, PointerAction::Up);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(SdlEventsTest, FingersTakeTheLowestFreePointerNumber) {
    auto frame = Frame({Finger(SDL_FINGERDOWN, 500, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 600, 0.9f, 0.9f)});
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].pointerId, 0);
    EXPECT_EQ(frame[1].pointerId, 1);
    // Lifting finger 500 frees number 0 before finger 700 lands in the same frame, while finger
    // 600 keeps number 1. Numbers are therefore released as events are handled, not at the end of
    // the frame.
    frame = Frame({Finger(SDL_FINGERUP, 500, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 700, 0.5f, 0.5f),
                   Finger(SDL_FINGERMOTION, 600, 0.8f, 0.8f)});
    ASSERT_EQ(frame.size(), 3u);
    EXPECT_EQ(frame[0].pointerId, 0);
    EXPECT_EQ(frame[1].pointerId, 0); // the new finger reuses the freed number
    EXPECT_EQ(frame[1].action, PointerAction::Down);
    EXPECT_EQ(frame[2].pointerId, 1);
    EXPECT_EQ(frame[2].action, PointerAction::Move);
    // A finger lifted that never went down is ignored.
    EXPECT_TRUE(Frame({Finger(SDL_FINGERUP, 999, 0.5f, 0.5f)}).empty());
}

TEST_F(SdlEventsTest, MouseButtonsArePointersMinusOneToThreeInPixelsFromTheBottom) {
    auto frame = Frame({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200),
                        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 200)});
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].pointerId, Input::mouseLeft);
    // 200 from the top is 960 - 200 = 760 from the bottom.
    EXPECT_EQ(frame[0].position, Vector2(100, 760));
    EXPECT_EQ(frame[1].pointerId, Input::mouseRight);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(1));
}

TEST_F(SdlEventsTest, KeysReachInputAndEscapeOrClosingAsksToQuit) {
    // The second event is the auto-repeat SDL sends while a key is held.
    Frame({Key(SDL_KEYDOWN, SDLK_a), Key(SDL_KEYDOWN, SDLK_a, 1)});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_FALSE(events->quitRequested());
    Frame({Key(SDL_KEYUP, SDLK_a), Key(SDL_KEYDOWN, SDLK_ESCAPE)});
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(events->quitRequested());

    // A quit request stays set until it is cleared, so without this the next check would see the
    // old one.
    events->ClearQuitRequest();
    events->escapeQuits = false;
    // Escape is still held from the earlier frame. It is released first so that the second event
    // is a new press.
    Frame({Key(SDL_KEYUP, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_ESCAPE)});
    EXPECT_FALSE(events->quitRequested());
    Frame({WindowEvent(SDL_WINDOWEVENT_CLOSE)});
    EXPECT_TRUE(events->quitRequested());
    events->ClearQuitRequest();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // No frame is needed here, since Handle sets the request at once.
    events->Handle(quit);
    EXPECT_TRUE(events->quitRequested());

    EXPECT_EQ(SdlEvents::ToKeyCode(SDLK_F11), KeyCode::F11);
    EXPECT_EQ(SdlEvents::ToKeyCode(SDLK_7), KeyCode::Alpha7);
    // A key without an engine counterpart maps to None.
    EXPECT_EQ(SdlEvents::ToKeyCode(SDLK_CAPSLOCK), KeyCode::None);
}

TEST_F(SdlEventsTest, LosingFocusOrMinimisingPausesAndReleasesWhatIsHeld) {
    Frame({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 60), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
           Key(SDL_KEYDOWN, SDLK_SPACE)});
    EXPECT_FALSE(events->paused());
    // No release events are supplied: the two Up events come from SdlEvents itself, the finger's
    // before the mouse's. Without them the game would go on seeing input held whose real release
    // went to another window.
    const auto frame = Frame({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_TRUE(events->paused());
    EXPECT_TRUE(events->muted());
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].pointerId, 0);
    EXPECT_EQ(frame[0].action, PointerAction::Up);
    EXPECT_EQ(frame[1].pointerId, Input::mouseLeft);
    EXPECT_EQ(frame[1].action, PointerAction::Up);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));

    Frame({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_FALSE(events->paused());
    Frame({WindowEvent(SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_TRUE(events->paused());
    Frame({WindowEvent(SDL_WINDOWEVENT_RESTORED)});
    EXPECT_FALSE(events->paused());
}

TEST_F(SdlEventsTest, PumpReadsSdlsOwnQueue) {
    SDL_Event down = Finger(SDL_FINGERDOWN, 3, 0.25f, 0.5f);
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error.
    ASSERT_EQ(SDL_PushEvent(&down), 1) << SDL_GetError();
    events->Pump();
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // 0.25 × 540 = 135, and half the height is 480 from either edge.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(135, 480));
}

} // namespace

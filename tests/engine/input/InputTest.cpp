/*
 * Feeds keys, touches and mouse actions in through the inject calls and checks what each frame
 * reports. An injected event waits for the next world.Step(), whose input phase turns it into
 * state before the components tick, so the tests inject, step and then read. Presses, releases,
 * deltas and pointer events last one frame, while a held state lasts until its release.
 */
#include "engine/input/Input.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

// Records GetKeyDown(Space) as every frame tick sees it.
class KeyWatcher : public Component {
public:
    std::vector<bool> seen;

protected:
    // Runs inside Step, so it shows that components see the press during the frame and not only
    // the test after it.
    void FrameTick() override { seen.push_back(Input::GetKeyDown(KeyCode::Space)); }
};

TEST(InputTest, KeyDownIsTrueForExactlyTheFrameItHappened) {
    engine::testing::World world;
    auto& watcher = world.CreateObject("Watcher")->AddComponent<KeyWatcher>();
    world.Step();
    Input::InjectKey(KeyCode::Space, true);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space)); // not before the next input phase
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    Input::InjectKey(KeyCode::Space, true); // a repeat of a held key is no new press
    world.Step(2);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // One entry for each of the four steps so far; only the second followed a new press.
    EXPECT_EQ(watcher.seen, (std::vector<bool>{false, true, false, false}));

    Input::InjectKey(KeyCode::Space, false);
    world.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    world.Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));

    // Down and up within one frame: both edges show, the key is not held.
    Input::InjectKey(KeyCode::Escape, true);
    Input::InjectKey(KeyCode::Escape, false);
    world.Step();
    // Comparing the key's state before and after the frame would show no change, so both edges
    // must come from the events themselves.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST(InputTest, TouchesHavePhasesAndFrameDeltas) {
    engine::testing::World world;
    Input::InjectPointer(3, {10, 20}, PointerAction::Down);
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // Touches are read by index but carry the finger's own id: finger 3 is at index 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::InjectPointer(3, {15, 20}, PointerAction::Move);
    Input::InjectPointer(3, {18, 24}, PointerAction::Move);
    Input::InjectPointer(5, {100, 100}, PointerAction::Down);
    world.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Both moves of the frame add up: from (10, 20) to (18, 24) is (8, 4), not just the last step
    // of (3, 4).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(8, 4));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(18, 24));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 5);
    // Events are not merged as the touch is: two moves and one press make three.
    EXPECT_EQ(Input::pointerEvents().size(), 3u);

    Input::InjectPointer(3, {18, 24}, PointerAction::Up);
    Input::InjectPointer(9, {1, 1}, PointerAction::Move); // a finger that is not down: ignored
    world.Step();
    // A lifted finger stays listed for the frame in which it ends. One step later it is gone and
    // finger 5 moves up to index 0.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Only the release counts, since the stray move of finger 9 leaves no event.
    EXPECT_EQ(Input::pointerEvents().size(), 1u);
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
}

TEST(InputTest, MouseButtonsAndPosition) {
    engine::testing::World world;
    Input::InjectPointer(Input::mouseLeft, {40, 50}, PointerAction::Move); // hover: moves only
    world.Step();
    EXPECT_EQ(Input::mousePosition(), Vector2(40, 50));
    EXPECT_TRUE(Input::pointerEvents().empty());

    Input::InjectPointer(Input::mouseRight, {41, 50}, PointerAction::Down);
    world.Step();
    // The button queries take 1 for the pointer injected as mouseRight.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));

    // A move drags every held button.
    Input::InjectPointer(Input::mouseLeft, {60, 70}, PointerAction::Move);
    world.Step();
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    // The move was injected with the left id, but only the right button is held, so the event is
    // reported under the right one.
    EXPECT_EQ(Input::pointerEvents()[0].pointerId, Input::mouseRight);
    EXPECT_FALSE(Input::GetMouseButtonDown(1));

    Input::InjectPointer(Input::mouseRight, {60, 70}, PointerAction::Up);
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

} // namespace

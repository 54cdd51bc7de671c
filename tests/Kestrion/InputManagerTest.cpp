/*
 * Feeds pointer actions into a loaded scene and compares the drag events that come out with an
 * expected list. Each injected action gets its own frame, and handlers on the input manager's
 * static events write a line of text per event. One ordered journal thus shows the kind, pointer
 * and position of every event, and how those of different pointers interleave.
 */
#include "Kestrion/InputManager.h"

#include "engine/data/SceneManager.h"
#include "engine/input/Input.h"
#include "tests/Kestrion/StateTestSupport.h"

#include <string>
#include <vector>

namespace Orvanta::Kestrion {
namespace {

using engine::PointerAction;

// The handlers are free functions without a fixture to write to, so they share this list. The
// fixture's constructor empties it for each test.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Coordinates are cut to whole numbers to keep the expected text simple, giving lines such as
// "drag p0 (560,1500)".
void Note(const char* kind, const InputEventArgs& e) {
    Journal().push_back(std::string(kind) + " p" + std::to_string(e.PointerId) + " (" +
                        std::to_string(static_cast<int>(e.ScreenPosition.x)) + "," +
                        std::to_string(static_cast<int>(e.ScreenPosition.y)) + ")");
}
void Started(const InputEventArgs& e) {
    Note("start", e);
}
void Dragged(const InputEventArgs& e) {
    Note("drag", e);
}
void Ended(const InputEventArgs& e) {
    Note("end", e);
}

class InputManagerTest : public testing::StateTest {
protected:
    InputManagerTest() {
        Journal().clear();
        InputManager::OnStartDrag.Add(&Started);
        InputManager::OnDrag.Add(&Dragged);
        InputManager::OnEndDrag.Add(&Ended);
    }
    // The events are static and outlive the fixture, so handlers left behind would be called twice
    // in a later test.
    ~InputManagerTest() override {
        InputManager::OnStartDrag.Remove(&Started);
        InputManager::OnDrag.Remove(&Dragged);
        InputManager::OnEndDrag.Remove(&Ended);
    }

    void Pointer(int id, engine::Vector2 position, PointerAction action) {
        engine::Input::InjectPointer(id, position, action);
        world.Step();
    }
};

TEST_F(InputManagerTest, EveryFingersAndTheLeftButtonsDragsReachTheStaticEventsInOrder) {
    engine::DataErrors errors;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("InputSurface", &errors))
        << (errors.empty() ? "" : errors[0].ToString());
    // Gives the scene's objects a frame to start before the first pointer arrives.
    world.Step();

    // A press alone reports nothing. The first move reports both a start and a drag, at the moved
    // position: pressed at 540, moved to 560, the journal gets "start p0 (560,1500)" and then
    // "drag p0 (560,1500)".
    Pointer(0, {540, 1500}, PointerAction::Down);
    Pointer(0, {560, 1500}, PointerAction::Move);
    Pointer(1, {200, 300}, PointerAction::Down);
    Pointer(1, {230, 280}, PointerAction::Move);
    // Finger 0 moves on while finger 1 is still down, which shows that each pointer's drag is
    // tracked separately.
    Pointer(0, {600, 1450}, PointerAction::Move);
    Pointer(1, {230, 280}, PointerAction::Up);
    Pointer(0, {600, 1450}, PointerAction::Up);
    Pointer(engine::Input::mouseLeft, {100, 100}, PointerAction::Down);
    Pointer(engine::Input::mouseLeft, {100, 160}, PointerAction::Move);
    Pointer(engine::Input::mouseLeft, {100, 160}, PointerAction::Up);
    // The other mouse buttons are not a finger.
    for (int button : {engine::Input::mouseRight, engine::Input::mouseMiddle}) {
        Pointer(button, {300, 300}, PointerAction::Down);
        // A longer move than any that started a drag above, so the silence is due to the button
        // and not the distance.
        Pointer(button, {300, 400}, PointerAction::Move);
        Pointer(button, {300, 400}, PointerAction::Up);
    }

    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"start p0 (560,1500)", "drag p0 (560,1500)", "start p1 (230,280)",
                                        "drag p1 (230,280)", "drag p0 (600,1450)", "end p1 (230,280)",
                                        "end p0 (600,1450)", "start p-1 (100,160)", "drag p-1 (100,160)",
                                        "end p-1 (100,160)"}));
}

} // namespace
} // namespace Orvanta::Kestrion

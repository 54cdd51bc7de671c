/*
 * Checks pointer events that are bound to component methods, either in a scene file or in code. A
 * binding looks up its target's method by the name that `Describe` registered, and the receiver
 * writes each call to a journal that `Take` joins into one string. The fixture registers the
 * test's component types and sets the resource root before a scene is loaded, since the file names
 * both. One test loads a scene full of faulty bindings and checks the messages; another makes a
 * faulty one in code, where the scene goes on running.
 */
#include "engine/ui/PointerEventBinding.h"
#include "UiTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/data/Fields.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/testing/TakeJoined.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/RichLabel.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Made on first use and kept for the whole run, which is why the fixture clears it before each
// test.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

std::string Take() {
    return engine::testing::TakeJoined(Journal());
}

// Positions are cut to whole pixels, so the expected strings need no decimals.
std::string At(const PointerEventData& e) {
    return "p" + std::to_string(e.pointerId) + " (" + std::to_string(static_cast<int>(e.position.x)) + "," +
           std::to_string(static_cast<int>(e.position.y)) + ")";
}

// One byte wide, so it exercises binding an integer argument to a small enum. The journal shows
// its number: Fast is 2.
enum class Mode : std::uint8_t { Off, Slow, Fast };

// A target with one method for each kind of argument a call can carry: the event data, nothing, an
// integer, a string, an enum and a float.
class UiReceiver : public Component {
public:
    void StartDrag(const PointerEventData& e) { Journal().push_back("start " + At(e)); }
    void Dragged(const PointerEventData& e) { Journal().push_back("drag " + At(e)); }
    void EndDrag(const PointerEventData& e) { Journal().push_back("end " + At(e)); }
    void Ping() { Journal().push_back("ping"); }
    void SetCount(int count) { Journal().push_back("count " + std::to_string(count)); }
    void Say(const std::string& text) { Journal().push_back("say " + text); }
    void SetMode(Mode mode) { Journal().push_back("mode " + std::to_string(static_cast<int>(mode))); }
    // Keeps three characters, as to_string gives six decimals: 2.500000 becomes 2.5.
    void SetSpeed(float speed) { Journal().push_back("speed " + std::to_string(speed).substr(0, 3)); }
    // Does nothing when called: it is registered so that a binding to it can be refused for its
    // parameter type.
    void Aim(Vector2) {}

    // The order matters: the error for an unknown method lists the names as registered here, and a
    // test compares the start of that list.
    void Describe(Fields& f) override {
        f.Method("StartDrag", &UiReceiver::StartDrag);
        f.Method("Dragged", &UiReceiver::Dragged);
        f.Method("EndDrag", &UiReceiver::EndDrag);
        f.Method("Ping", &UiReceiver::Ping);
        f.Method("SetCount", &UiReceiver::SetCount);
        f.Method("Say", &UiReceiver::Say);
        f.Method("SetMode", &UiReceiver::SetMode);
        f.Method("SetSpeed", &UiReceiver::SetSpeed);
        f.Method("Aim", &UiReceiver::Aim);
    }
};

// A minimal button: an authored click list.
class UiTestButton : public Component, public IPointerClickHandler {
public:
    CallbackList<> onClick;
    // Makes the list readable from a scene file under this name.
    void Describe(Fields& f) override { f("onClick", onClick); }
    void OnPointerClick(PointerEventData&) override { onClick.Invoke(); }
};

class PointerEventBindingTest : public uitest::UiTest {
protected:
    // The types must be known by name before a test loads a scene that uses them.
    PointerEventBindingTest() {
        TypeRegistry::Get().Register<UiReceiver>("UiReceiver");
        TypeRegistry::Get().Register<UiTestButton>("UiTestButton");
        Resources::SetRoot(KESTRION_TEST_DATA_DIR "/ui");
        Journal().clear();
    }
    ~PointerEventBindingTest() override { Resources::UnloadAll(); }
};

constexpr int finger = 0;

TEST_F(PointerEventBindingTest, SceneFileDeclaresTheUiAndInjectedPointersDriveIt) {
    DataErrors errors;
    // On failure the first error is printed, if there is one, so a broken scene file explains
    // itself.
    ASSERT_TRUE(SceneManager::LoadSceneNow("UiBindings", &errors))
        << (errors.empty() ? "" : errors[0].ToString());
    world.Step();
    Scene& scene = Engine::Get().ActiveScene();
    auto* label = scene.Find("Canvas/Score")->GetComponent<RichLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->plainText(), "Score 0");
    auto* bar = scene.Find("Canvas/Bar")->GetComponent<Image>();
    EXPECT_EQ(bar->type(), ImageType::Filled);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.4f);
    auto* aim = scene.Find("Canvas/Aim")->GetComponent<Image>();
    ASSERT_NE(aim->sprite(), nullptr);
    EXPECT_EQ(aim->sprite()->width, 6);

    // The button sits 600 canvas units (= pixels at this scale) below the centre.
    Pointer(finger, {540, 360}, PointerAction::Down);
    Pointer(finger, {545, 362}, PointerAction::Up);
    // The move of about 5 px stays a click, and that one click runs the five calls in the order of
    // the list, with the arguments given in the file.
    EXPECT_EQ(Take(), "ping, count 3, say hello, mode 2, speed 2.5");

    // A drag anywhere else lands on the full-screen surface.
    Pointer(finger, {540, 1500}, PointerAction::Down);
    Pointer(finger, {560, 1500}, PointerAction::Move);
    Pointer(finger, {600, 1450}, PointerAction::Move);
    Pointer(finger, {600, 1450}, PointerAction::Up);
    // The first move both starts the drag and reports it. The release is at the last position, so
    // it adds the end but no further drag.
    EXPECT_EQ(Take(), "start p0 (560,1500), drag p0 (560,1500), drag p0 (600,1450), end p0 (600,1450)");

    // The button does not drag and the surface is not its ancestor: a drag from it does nothing and,
    // released elsewhere, does not click.
    Pointer(finger, {540, 360}, PointerAction::Down);
    Pointer(finger, {540, 800}, PointerAction::Move);
    Pointer(finger, {540, 800}, PointerAction::Up);
    EXPECT_EQ(Take(), "");
}

TEST_F(PointerEventBindingTest, BadBindingsFailTheLoadNamingFileAndEntry) {
    DataErrors errors;
    EXPECT_FALSE(SceneManager::LoadSceneNow("UiBadBindings", &errors));
    // Nothing from the file is left in the active scene after the failed load.
    EXPECT_EQ(Engine::Get().ActiveScene().rootCount(), 0u);
    std::string all;
    for (const DataError& e : errors)
        all += e.ToString() + "\n";
    // File, object path, component and field, shared by the four messages, which then differ by
    // the index of the call.
    const std::string prefix = "Scenes/UiBadBindings.json: Canvas/Surface: PointerEventBinding.onDrag.calls";
    EXPECT_NE(all.find(prefix +
                       "[0].method: unknown method 'Nope' on UiReceiver (bindable methods: StartDrag, "
                       "Dragged, EndDrag, Ping"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find(prefix + "[1].target: no target component"), std::string::npos) << all;
    EXPECT_NE(all.find(prefix + "[2].method: method 'Aim' of UiReceiver takes"), std::string::npos) << all;
    EXPECT_NE(all.find(prefix + "[3].intArgument: 300 is out of range"), std::string::npos) << all;
    // Loading goes on past the first fault and reports each bad call once, with no follow-on
    // errors.
    EXPECT_EQ(errors.size(), 4u) << all;
}

TEST_F(PointerEventBindingTest, BindingsMadeInCodeReportAtWakeAndSkipBrokenCalls) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& surface = MakeImage(canvas.sceneObject(), "Surface", {0, 0}, {400, 400});
    auto& receiver = world.CreateObject("Receiver")->AddComponent<UiReceiver>();
    // Built apart from any object so that its calls are already there when adding it wakes it,
    // since that is when they are checked.
    auto binding = std::make_unique<PointerEventBinding>();
    // The broken call comes first, so the drag reaching the second shows that it was skipped and
    // did not stop the list.
    for (const char* method : {"Nope", "Dragged"}) {
        Callback& call = binding->onDrag.calls.emplace_back();
        call.target = &receiver;
        call.method = method;
    }
    // Hands over ownership, so `binding` must not be used after this.
    surface.sceneObject().AddComponent(std::move(binding));
    EXPECT_TRUE(world.Log().Contains(
        LogLevel::Error,
        "Scenes/Test.json: Canvas/Surface: PointerEventBinding.onDrag.calls[0].method: unknown method"));

    Pointer(finger, {540, 960}, PointerAction::Down);
    Pointer(finger, {540, 990}, PointerAction::Move);
    EXPECT_EQ(Take(), "drag p0 (540,990)");
}

// Whether a binding counts as a handler depends on the kind of event and on what is bound to it at
// that moment. The listeners are added after the components, so the answer cannot be fixed when
// they wake.
TEST_F(PointerEventBindingTest, UnboundKindsPassToAncestorsAndCodeListenersRun) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& outer = canvas.sceneObject().AddComponent<PointerEventBinding>();
    Image& inner = MakeImage(canvas.sceneObject(), "Inner", {0, 0}, {100, 100});
    auto& binding = inner.sceneObject().AddComponent<PointerEventBinding>();
    struct Listener {
        static void Down(const PointerEventData& e) { Journal().push_back("inner down " + At(e)); }
        static void Click(const PointerEventData&) { Journal().push_back("outer click"); }
    };
    binding.onPointerDown.AddListener(&Listener::Down);
    outer.onPointerClick.AddListener(&Listener::Click);
    EXPECT_TRUE(binding.AcceptsPointerEvent(PointerEventType::PointerDown));
    EXPECT_FALSE(binding.AcceptsPointerEvent(PointerEventType::Drag));
    Pointer(Input::mouseLeft, {540, 960}, PointerAction::Down);
    Pointer(Input::mouseLeft, {540, 960}, PointerAction::Up);
    // The press went to the inner binding, so the click (bound only on the canvas) does not match it.
    EXPECT_EQ(Take(), "inner down p-1 (540,960)");

    // The inner binding no longer takes the down and nobody else does. With no other object
    // holding the press, the canvas's click handler is matched with itself on release and runs.
    binding.onPointerDown.RemoveAllListeners();
    Pointer(Input::mouseLeft, {540, 960}, PointerAction::Down);
    Pointer(Input::mouseLeft, {540, 960}, PointerAction::Up);
    EXPECT_EQ(Take(), "outer click");
}

} // namespace

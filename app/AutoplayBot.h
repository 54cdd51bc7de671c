#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include <string_view>

namespace engine {
class SceneObject;
}

namespace Orvanta::FrameworkUI {
class UIBaseCanvas;
class UIButton;
} // namespace Orvanta::FrameworkUI

namespace Orvanta::Kestrion {
class EnemyManager;
class InputManager;
class Level;
class PlayerManager;
class UIManager;
} // namespace Orvanta::Kestrion

namespace app {

// Plays the game through the same input path as a person: it injects touches into engine::Input,
// which the UI event system turns into clicks and drags. Call BeforeFrame once before every frame:
// it looks at the game as the last frame left it and queues the input of the next one.
//
// - Menus: it taps a button once the button has stopped moving and nothing covers its centre: the
//   play button on the main menu (first visiting the shop, in Play mode, to buy every upgrade the
//   coins cover, the cheaper first), the button of the level-completed or level-failed screen.
// - Play mode, while the craft is active: it keeps one finger dragging on the input surface and
//   moves it so that the gun's line of fire leads the first living awake enemy of the level (the
//   drag-to-angle mapping of the craft's input handler, inverted); holding the drag fires. When the
//   craft will reach the deadline of a group that still has living enemies within
//   kRocketLeadSeconds, it taps the rocket button with a second finger, at most once per
//   kRocketIntervalSeconds.
// - Idle mode: it starts each level and then does nothing until the level ends.
//
// It uses no randomness: under a fixed seed and dt a run is repeatable. Once a level runs it
// allocates nothing.
class AutoplayBot {
public:
    enum class Mode { Play, Idle };

    static constexpr int kDragFinger = 0;
    static constexpr int kTapFinger = 1;
    static constexpr float kRocketLeadSeconds = 3.5f;
    // A little over the rocket button's cooldown (the shipped rocket gun's 1 s).
    static constexpr float kRocketIntervalSeconds = 1.05f;
    // Pause between two menu taps, game seconds.
    static constexpr float kMenuPauseSeconds = 0.25f;

    explicit AutoplayBot(Mode mode);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    void BeforeFrame();

    Mode mode() const { return botMode; }

    // The weapon angles (degrees; yaw about the gun's X axis, pitch about its Y axis) that point the
    // gun's forward along `localDirection`, a direction in the gun's parent's space.
    static engine::Vector2 AnglesToward(engine::Vector3 localDirection);
    // Where to move a drag that began at `dragStart`, with the input handler's angles at drag start
    // `startYaw` / `startPitch` and its ranges, so that it sends `yaw` / `pitch`.
    static engine::Vector2 DragPositionFor(float yaw, float pitch, engine::Vector2 dragStart, float startYaw,
                                           float startPitch, engine::Vector2 yawRange,
                                           engine::Vector2 pitchRange);

private:
    struct Tap {
        int finger = kTapFinger;
        engine::Vector2 position;
        bool pending = false; // down sent, up due this frame
    };
    // A button seen in two successive frames at the same place.
    struct ButtonWatch {
        engine::Ref<Orvanta::FrameworkUI::UIButton> button;
        engine::Vector2 lastMin;
        engine::Vector2 lastMax;
        int stableFrames = 0;
    };

    bool FindScene();
    void ForgetScene();
    // Finds the button under `screen` whose click list calls `method`.
    static Orvanta::FrameworkUI::UIButton* FindButton(Orvanta::FrameworkUI::UIBaseCanvas* screen,
                                                      std::string_view method);
    static bool IsShown(const Orvanta::FrameworkUI::UIBaseCanvas* screen);
    // True when `watch`'s button is on screen, still and uncovered; `centre` gets its centre.
    bool IsTappable(ButtonWatch& watch, engine::Vector2& centre);
    // Taps `watch`'s button when it can (and the menu pause has passed); true when the tap went out.
    bool TapWhenReady(ButtonWatch& watch);
    void StartTap(engine::Vector2 position);
    void FinishTap();

    void Menus();
    bool Shop();
    void Play();
    Orvanta::Kestrion::EnemyManager* ChooseTarget(const Orvanta::Kestrion::Level& level) const;
    void Aim(Orvanta::Kestrion::PlayerManager& craft, Orvanta::Kestrion::EnemyManager& target);
    void FireRocketsNearDeadlines(const Orvanta::Kestrion::Level& level,
                                  Orvanta::Kestrion::PlayerManager& craft);
    void ReleaseDrag();

    Mode botMode;
    engine::Ref<Orvanta::Kestrion::UIManager> ui;
    engine::Ref<Orvanta::Kestrion::InputManager> inputSurface;
    ButtonWatch playButton, shopButton, rocketButton, completedButton, failedButton;
    ButtonWatch buyRateButton, buyHealthButton, closeShopButton;
    Tap tap;
    double nextMenuAction = 0;
    double nextRocket = 0;
    bool shopVisited = false;

    bool dragging = false;
    engine::Vector2 dragStart;
    engine::Vector2 dragPosition;
    float dragStartYaw = 0;
    float dragStartPitch = 0;
    double lastTargetSeen = 0;

    engine::Ref<Orvanta::Kestrion::EnemyManager> tracked;
    engine::Vector3 trackedPosition;
    engine::Vector3 trackedVelocity;
    double trackedTime = 0;
};

} // namespace app

/*
 * Turns the game state left by the last frame into injected pointer events. BeforeFrame is the
 * entry point: it lifts the finger of an earlier tap, makes sure the scene's screens and buttons
 * are found, then goes either to play or to the menus. Taps pass through IsTappable, which must
 * see a button in successive frames before it agrees, so each button has its own watch. Aiming
 * uses a second finger whose drag lasts over many frames; its start point and start angles are
 * kept, since later moves are worked out from them.
 */
#include "app/AutoplayBot.h"

#include "app/AuthoredField.h"

#include "Kestrion/App.h"
#include "Kestrion/Bullet.h"
#include "Kestrion/EnemyManager.h"
#include "Kestrion/GameManager.h"
#include "Kestrion/InputManager.h"
#include "Kestrion/Level.h"
#include "Kestrion/LevelWaypointData.h"
#include "Kestrion/PlayerInputHandler.h"
#include "Kestrion/PlayerManager.h"
#include "Kestrion/UIManager.h"
#include "Kestrion/UIShopView.h"
#include "Kestrion/Weapon.h"
#include "Orvanta/FrameworkUI/UIBaseCanvas.h"
#include "Orvanta/FrameworkUI/UIButton.h"
#include "Orvanta/Helpers.h"
#include "Orvanta/Waypoint/WaypointData.h"
#include "Orvanta/Waypoint/WaypointSimpleAgent.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace app {

using engine::Vector2;
using engine::Vector3;
using Orvanta::FrameworkUI::UIBaseCanvas;
using Orvanta::FrameworkUI::UIButton;
using Orvanta::Kestrion::App;
using Orvanta::Kestrion::EnemyManager;
using Orvanta::Kestrion::Level;
using Orvanta::Kestrion::LevelWaypointData;
using Orvanta::Kestrion::PlayerInputHandler;
using Orvanta::Kestrion::PlayerManager;
using Orvanta::Kestrion::UIManager;
using Orvanta::Kestrion::UIShopView;
using Orvanta::Kestrion::Weapon;

namespace {

// The drag the input handler reads spans this many pixels from one end of a range to the other.
constexpr float kDragSpan = 300;
// How far the drag's first move goes, beyond the event system's drag threshold.
constexpr float kDragStartMove = engine::EventSystem::defaultDragThreshold + 2;
// Keep firing this long after the last target is gone, so a new target is not met by a fresh press.
constexpr double kHoldAfterTargetSeconds = 0.4;

// Climbs the parent chain, so the root itself counts and a null object gives false. A ray that
// hits a label inside a button thus counts as hitting the button.
bool IsInSubtree(const engine::SceneObject* object, const engine::SceneObject& root) {
    for (; object; object = object->parent())
        if (object == &root) return true;
    return false;
}

// The horizontal and vertical extent of a rectangle on screen (overlay canvases: world = pixels).
void ScreenBounds(const engine::LayoutRect& rect, Vector2& min, Vector2& max) {
    // The minimum and maximum run over all four corners, so the result does not depend on corner
    // order or on a rotated rectangle.
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    min = {corners[0].x, corners[0].y};
    max = min;
    for (const Vector3& c : corners) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
    }
}

} // namespace

AutoplayBot::AutoplayBot(Mode mode) : botMode(mode) {}

AutoplayBot::~AutoplayBot() = default;

Vector2 AutoplayBot::AnglesToward(Vector3 localDirection) {
    // Example: (0, -1, 1) normalises to about (0, -0.71, 0.71), which gives yaw 45 and pitch 0.
    // The clamp on the sine keeps a component that rounding pushed just past 1 from turning into
    // NaN.
    Vector3 d = localDirection.Normalized();
    // The gun's forward after Euler(yaw, pitch, 0) is (cos yaw sin pitch, -sin yaw, cos yaw cos pitch).
    float yaw = std::asin(std::clamp(-d.y, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
    float pitch = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
    // Yaw travels in x and pitch in y; Aim clamps them against the handler's ranges in that order.
    return {yaw, pitch};
}

// Inverts the handler's mapping. Example with both ranges -40 to 40 and both start angles at -40:
// the offsets are -300 each. Asking for 40 and 40 gives dy = 300 + 300 = 600 and dx = -300 - 300 =
// -600, so the pointer goes 600 pixels right of the start and 600 down in y. Asking for the start
// angles again gives the start point.
Vector2 AutoplayBot::DragPositionFor(float yaw, float pitch, Vector2 dragStart, float startYaw,
                                     float startPitch, Vector2 yawRange, Vector2 pitchRange) {
    // The handler's mapping: yaw = map(d.y + offset.y), pitch = -map(d.x - offset.x), with d the drag
    // start minus the pointer and the offsets the start angles mapped onto ±kDragSpan pixels.
    auto toPixels = [](float angle, Vector2 range) {
        return Helpers::ToAnotherSystemValue(angle, range.x, range.y, -kDragSpan, kDragSpan);
    };
    const float offsetY = toPixels(startYaw, yawRange);
    const float offsetX = toPixels(startPitch, pitchRange);
    const float dy = toPixels(yaw, yawRange) - offsetY;
    const float dx = toPixels(-pitch, pitchRange) + offsetX;
    return {dragStart.x - dx, dragStart.y - dy};
}

// Drops whatever is tied to one scene's objects, and allows one shop visit in the next scene. The
// tap needs no reset, because BeforeFrame finishes it before it looks for the scene.
void AutoplayBot::ForgetScene() {
    ui = nullptr;
    inputSurface = nullptr;
    for (ButtonWatch* w : {&playButton, &shopButton, &rocketButton, &completedButton, &failedButton,
                           &buyRateButton, &buyHealthButton, &closeShopButton})
        *w = ButtonWatch{};
    shopVisited = false;
    dragging = false;
    tracked = nullptr;
}

// Matches on the handler a click calls, not on the object's name, and takes the first match.
// Inactive children are searched too, because most screens are hidden when the lookup runs. A
// missing screen or handler gives nullptr, and IsTappable then refuses that button.
UIButton* AutoplayBot::FindButton(UIBaseCanvas* screen, std::string_view method) {
    if (!screen) return nullptr;
    std::vector<UIButton*> buttons;
    screen->sceneObject().GetComponentsInChildren(buttons, true);
    for (UIButton* button : buttons)
        for (const engine::Callback& call : button->OnClick().calls)
            if (call.method == method) return button;
    return nullptr;
}

bool AutoplayBot::FindScene() {
    // The usual path in each frame: a known manager with its main menu means the lookups below
    // were already done.
    if (ui && ui->MainMenuCanvas()) return true;
    ForgetScene();
    UIManager* manager = engine::Engine::Get().FindObjectOfType<UIManager>();
    // The manager finds its screens on its first frame.
    if (!manager || !manager->MainMenuCanvas()) return false;
    // Stored only once the screens exist. If it were kept earlier, the shortcut at the top would
    // succeed in a later frame with no button looked up.
    ui = manager;
    inputSurface = engine::Engine::Get().FindObjectOfType<Orvanta::Kestrion::InputManager>(true);
    playButton.button = FindButton(manager->MainMenuCanvas(), "PlayGameButtonHandler");
    shopButton.button = FindButton(manager->MainMenuCanvas(), "ClickShopButtonHandler");
    rocketButton.button = FindButton(manager->GameplayCanvas(), "ClickRocketButtonHandler");
    // Both result screens use the same handler name, so each lookup is confined to its own screen.
    completedButton.button = FindButton(manager->LevelPassedCanvas(), "ClickRestartButtonHandler");
    failedButton.button = FindButton(manager->LevelFailedCanvas(), "ClickRestartButtonHandler");
    buyRateButton.button = FindButton(manager->ShopCanvas(), "ClickBuyRateOnFireButtonHandler");
    buyHealthButton.button = FindButton(manager->ShopCanvas(), "ClickBuyHealthButtonHandler");
    closeShopButton.button = FindButton(manager->ShopCanvas(), "ClickCloseButtonHandler");
    return true;
}

bool AutoplayBot::IsShown(const UIBaseCanvas* screen) {
    return screen && screen->sceneObject().activeInHierarchy();
}

// A missing or hidden button loses its streak, so it has to be seen still again after it
// reappears. In that case the centre is left unwritten.
bool AutoplayBot::IsTappable(ButtonWatch& watch, Vector2& centre) {
    UIButton* button = watch.button.Get();
    engine::LayoutRect* rect = button ? button->RectTr() : nullptr;
    if (!rect || !button->sceneObject().activeInHierarchy()) {
        watch.stableFrames = 0;
        return false;
    }
    Vector2 min, max;
    ScreenBounds(*rect, min, max);
    // The centre, so a button that pulses in place counts as still once its screen stops moving.
    const bool still = ((min + max) - (watch.lastMin + watch.lastMax)).SqrMagnitude() < 1.0f;
    // The sums compared above are twice the centre, so still means the centre moved less than half
    // a pixel. A moving button sets the count to 0, and two still frames after that bring it to
    // the 2 needed below.
    watch.stableFrames = still ? watch.stableFrames + 1 : 0;
    watch.lastMin = min;
    watch.lastMax = max;
    centre = (min + max) * 0.5f;
    if (watch.stableFrames < 2) return false;
    // The topmost graphic at the centre must be the button or one of its children; otherwise
    // something covers it and the tap would land elsewhere.
    engine::Graphic* top = engine::EventSystem::Get().RaycastTopmost(centre);
    return top && IsInSubtree(&top->sceneObject(), button->sceneObject());
}

bool AutoplayBot::TapWhenReady(ButtonWatch& watch) {
    Vector2 centre;
    // IsTappable is evaluated first, so the button's streak keeps growing while the menu pause
    // runs out.
    if (!IsTappable(watch, centre) || tap.pending || engine::Time::time() < nextMenuAction) return false;
    StartTap(centre);
    nextMenuAction = engine::Time::time() + kMenuPauseSeconds;
    // A further tap on the same button needs a new streak, as the screen may change in response to
    // this one.
    watch.stableFrames = 0;
    return true;
}

// Sends only the press. The release follows at the start of the next BeforeFrame, so one engine
// frame runs with the finger down.
void AutoplayBot::StartTap(Vector2 position) {
    tap.position = position;
    tap.pending = true;
    engine::Input::InjectPointer(tap.finger, position, engine::PointerAction::Down);
}

void AutoplayBot::FinishTap() {
    if (!tap.pending) return;
    engine::Input::InjectPointer(tap.finger, tap.position, engine::PointerAction::Up);
    tap.pending = false;
}

void AutoplayBot::BeforeFrame() {
    // Comes before the scene lookup, whose early return would otherwise leave the tap finger down
    // while a scene loads.
    FinishTap();
    if (!FindScene()) return;
    UIManager& manager = *ui;
    const Level* level = manager.GameManager() ? manager.GameManager()->Level() : nullptr;
    PlayerManager* craft = level ? level->PlayerManager() : nullptr;
    // In Idle mode this branch sends nothing. If the gameplay screen shows but the craft is not
    // active, control falls through to the menus instead.
    if (IsShown(manager.GameplayCanvas()) && craft && craft->IsActive()) {
        if (botMode == Mode::Play) Play();
        return;
    }
    // The aiming finger must be up before the menus are worked, or its drag would carry on over
    // them.
    ReleaseDrag();
    Menus();
}

// The first shown screen in this order wins. The main menu comes last, so a result screen or the
// shop takes precedence when both are showing.
void AutoplayBot::Menus() {
    UIManager& manager = *ui;
    if (IsShown(manager.LevelPassedCanvas())) {
        TapWhenReady(completedButton);
    } else if (IsShown(manager.LevelFailedCanvas())) {
        TapWhenReady(failedButton);
    } else if (IsShown(manager.ShopCanvas())) {
        Shop();
    } else if (IsShown(manager.MainMenuCanvas())) {
        const int cheapest = static_cast<int>(
            std::min(UIShopView::Price(App::RateOnFire()), UIShopView::Price(App::Health())));
        if (botMode == Mode::Play && !shopVisited && App::Coins() >= cheapest) {
            // Marked as visited only when the tap went out, so a button that is not ready yet is
            // tried again in later frames.
            if (TapWhenReady(shopButton)) shopVisited = true;
        } else {
            TapWhenReady(playButton);
        }
    }
}

// Sends at most one tap per call and reads prices and coins afresh each time. With prices 40 and
// 60 and 50 coins it buys the one at 40; with 30 coins it closes the shop. Equal prices go to the
// rate of fire.
bool AutoplayBot::Shop() {
    const long long rate = UIShopView::Price(App::RateOnFire());
    const long long health = UIShopView::Price(App::Health());
    const long long coins = App::Coins();
    if (botMode == Mode::Play && coins >= std::min(rate, health))
        return TapWhenReady(rate <= health ? buyRateButton : buyHealthButton);
    return TapWhenReady(closeShopButton);
}

// Goes by list order, not distance, so the aim stays on one enemy until it dies, stops shooting,
// or an earlier one in the list qualifies.
EnemyManager* AutoplayBot::ChooseTarget(const Level& level) const {
    for (const auto& ref : level.Enemies()) {
        EnemyManager* enemy = ref.Get();
        if (enemy && !enemy->IsDie() && enemy->IsShooting()) return enemy;
    }
    return nullptr;
}

// BeforeFrame has already checked the manager, level and craft for null, which is why they are
// dereferenced here. Rockets come first because they do not depend on there being a gun target.
void AutoplayBot::Play() {
    const Level& level = *ui->GameManager()->Level();
    PlayerManager& craft = *level.PlayerManager();
    FireRocketsNearDeadlines(level, craft);
    EnemyManager* target = ChooseTarget(level);
    const double now = engine::Time::time();
    if (!target) {
        tracked = nullptr;
        // With a last target at 10.0 s, the finger is still down at 10.3 s and is lifted at 10.5
        // s.
        if (now - lastTargetSeen > kHoldAfterTargetSeconds) ReleaseDrag();
        return;
    }
    lastTargetSeen = now;
    Aim(craft, *target);
}

void AutoplayBot::Aim(PlayerManager& craft, EnemyManager& target) {
    Weapon* weapon = craft.ActiveWeapon();
    PlayerInputHandler* handler = craft.sceneObject().GetComponent<PlayerInputHandler>();
    engine::Transform* muzzle = weapon ? weapon->SpawnBulletTransform() : nullptr;
    engine::Transform* mount = weapon ? weapon->transform().parent() : nullptr;
    if (!handler || !handler->isActiveAndEnabled() || !muzzle || !mount) return;

    // The target's velocity, from its positions in successive frames.
    const double now = engine::Time::time();
    // Aim at the middle of its body: a tank's origin is on the ground.
    const engine::Collider* body = target.sceneObject().GetComponent<engine::Collider>();
    // The collider's centre is in local space, so it goes through the target's transform. Without
    // a collider the origin is used.
    const Vector3 position = target.transform().TransformPoint(body ? body->center() : Vector3::zero());
    // The stored position belongs to another enemy, so a velocity measured from it would be
    // meaningless; the estimate restarts at zero.
    if (tracked.Get() != &target) {
        tracked = &target;
        trackedVelocity = Vector3::zero();
    } else if (now > trackedTime) {
        Vector3 measured = (position - trackedPosition) * static_cast<float>(1.0 / (now - trackedTime));
        // Averages half old and half new to damp jitter: a steady 10 is estimated as 5, 7.5, then
        // 8.75. The time check above prevents a division by zero when the clock has not advanced.
        trackedVelocity = Vector3::Lerp(trackedVelocity, measured, 0.5f);
    }
    trackedPosition = position;
    trackedTime = now;

    // Lead the target by the bullet's flight time (two refinements of the intercept).
    const auto* bulletPrefab = AuthoredField<engine::Ref<Orvanta::Kestrion::Bullet>>(*weapon, "bulletPrefab");
    // Without a bullet prefab the speed is 0, the loop below does not run, and the gun aims
    // straight at the target.
    const float bulletSpeed = bulletPrefab && *bulletPrefab ? (*bulletPrefab)->OriginSpeed() : 0;
    const Vector3 gun = weapon->transform().position();
    Vector3 aimPoint = position;
    // Example: a target 100 away, bullets at 50 and a sideways speed of 5. The first pass takes 2
    // s and leads by 10; the second measures about 100.5 and leads by 10.05.
    for (int i = 0; i < 2 && bulletSpeed > 0; ++i)
        aimPoint =
            position + trackedVelocity * (Vector3::Distance(muzzle->position(), aimPoint) / bulletSpeed);
    // The direction is turned into the mount's space because the weapon's angles are relative to
    // its parent.
    const Vector2 angles = AnglesToward(mount->InverseTransformDirection(aimPoint - gun));
    const float yaw = std::clamp(angles.x, handler->yawRange.x, handler->yawRange.y);
    const float pitch = std::clamp(angles.y, handler->pitchRange.x, handler->pitchRange.y);

    if (!dragging) {
        // Start where the whole swing stays near the middle of the screen: the drag then moves at
        // most kDragSpan pixels from the centre either way. Injected moves may leave the screen, but
        // the press must land on the input surface: on a small screen the start is pulled in from the
        // edges, and where that is covered it is the centre.
        dragStartYaw = handler->LastYaw();
        // Both angles are frozen at the press, since DragPositionFor needs them as the reference
        // for each later move of this drag.
        dragStartPitch = handler->LastPitch();
        const Vector2 screen = engine::Screen::size();
        const Vector2 centre = screen * 0.5f;
        // These offsets cancel against those in DragPositionFor. With an unclamped start, the
        // pointer ends up at the centre shifted only by the wanted angles' own pixels.
        const float offsetX = Helpers::ToAnotherSystemValue(dragStartPitch, handler->pitchRange.x,
                                                            handler->pitchRange.y, -kDragSpan, kDragSpan);
        const float offsetY = Helpers::ToAnotherSystemValue(dragStartYaw, handler->yawRange.x,
                                                            handler->yawRange.y, -kDragSpan, kDragSpan);
        const float margin = std::min(screen.x, screen.y) * 0.1f;
        const Vector2 preferred{std::clamp(centre.x + offsetX, margin, screen.x - margin),
                                std::clamp(centre.y - offsetY, margin + kDragStartMove, screen.y - margin)};
        auto onSurface = [&](Vector2 start) {
            // The press lands kDragStartMove below the drag start in y, so this is the point
            // tested. It is also why the lower y limit above has that much added.
            const Vector2 press{start.x, start.y - kDragStartMove};
            engine::Graphic* top = engine::EventSystem::Get().RaycastTopmost(press);
            return top && inputSurface && &top->sceneObject() == &inputSurface->sceneObject();
        };
        dragStart = onSurface(preferred) ? preferred : centre;
        // Neither place is free, so nothing is pressed and the next frame tries again.
        if (!onSurface(dragStart)) return;
        const Vector2 press{dragStart.x, dragStart.y - kDragStartMove};
        // Press and first move go out together, and the move alone exceeds the drag threshold.
        // Aiming moves start with the next call.
        engine::Input::InjectPointer(kDragFinger, press, engine::PointerAction::Down);
        engine::Input::InjectPointer(kDragFinger, dragStart, engine::PointerAction::Move);
        dragging = true;
        dragPosition = dragStart;
        return;
    }
    const Vector2 next = DragPositionFor(yaw, pitch, dragStart, dragStartYaw, dragStartPitch,
                                         handler->yawRange, handler->pitchRange);
    // Skips moves shorter than 0.01 pixel; the finger stays down regardless.
    if ((next - dragPosition).SqrMagnitude() < 1e-4f) return;
    dragPosition = next;
    engine::Input::InjectPointer(kDragFinger, next, engine::PointerAction::Move);
}

void AutoplayBot::FireRocketsNearDeadlines(const Level& level, PlayerManager& craft) {
    const double now = engine::Time::time();
    const Orvanta::Waypoint::WaypointSimpleAgent* agent = craft.Agent();
    const Orvanta::Waypoint::WaypointData* path = agent ? agent->WaypointData() : nullptr;
    const auto* scenario = AuthoredField<std::vector<LevelWaypointData>>(level, "scenario");
    // A path implies an agent, so reading its speed last is sound. A speed of zero or less would
    // break the time estimate below.
    if (now < nextRocket || !path || !scenario || agent->OriginSpeed() <= 0) return;
    const int passed = agent->WaypointIndex();
    const int last = path->length() - 1;
    if (passed >= last) return;
    for (const LevelWaypointData& group : *scenario) {
        // Keeps groups already awake whose deadline is still ahead: waking at 2 with deadline 5
        // counts while passed is 2, 3 or 4.
        if (group.ActivateWaypointId > passed || group.DeactivateWaypointId <= passed) continue;
        if (group.DeadCount() == static_cast<int>(group.Enemies.size())) continue;
        // Distance to the deadline along the chords of the remaining waypoints.
        const int deadline = std::min(group.DeactivateWaypointId, last);
        // With passed 3 and deadline 6 this adds craft to 4, then 4 to 5 and 5 to 6. At speed 20,
        // a distance of 60 is 3 s and fires, while 80 is 4 s and waits.
        float distance = Vector3::Distance(craft.transform().position(), path->points[passed + 1].position);
        for (int k = passed + 1; k < deadline; ++k)
            distance += Vector3::Distance(path->points[k].position, path->points[k + 1].position);
        if (distance / agent->OriginSpeed() > kRocketLeadSeconds) continue;
        Vector2 centre;
        // Returns instead of trying other groups, since they share this one button. Its still
        // streak builds up over the frames in which a deadline is near.
        if (!IsTappable(rocketButton, centre) || tap.pending) return;
        StartTap(centre);
        nextRocket = now + kRocketIntervalSeconds;
        return;
    }
}

// Harmless to call repeatedly, as the menu path does in each frame. The release goes to the last
// position sent, so it adds no movement.
void AutoplayBot::ReleaseDrag() {
    if (!dragging) return;
    engine::Input::InjectPointer(kDragFinger, dragPosition, engine::PointerAction::Up);
    dragging = false;
}

} // namespace app

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include <array>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class LayoutRect;
class RichLabel;
} // namespace engine

// The pool of floating texts of a game scene (kill rewards, praise). Each slot is a label on the
// canvas `canvasRect`, with a particle emitter on the label's object. A slot is taken by PlaceText
// and free again 2 seconds of real time later, whatever its animation does; its text pops in, rises
// 350 units over 2 seconds and fades out from 1 to 1.5 seconds of game time, then its label is
// disabled. Every slot starts as last used at time 0, so nothing shows in the first 2 seconds after
// start-up.
class UIHappyText : public engine::Component {
public:
    static constexpr double kSlotSeconds = 2;
    static constexpr float kRise = 350;
    static constexpr float kRiseSeconds = 2;
    static constexpr float kPopSeconds = 1;
    static constexpr float kFadeDelay = 1;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr engine::Vector3 kPopScale{0.3f, 1.5f, 1};
    static constexpr engine::Vector3 kTextOffset{0, 0.2f, 0};

    // The scene's instance: the first to wake while no live one is registered (a new scene's first
    // after a reload). Null before any woke.
    static engine::Ref<UIHappyText> instance;

    UIHappyText();

    void Describe(engine::Fields& f) override;

    // Shows `text` (or, when `happy`, one of the praise words chosen at random, in the current
    // language) in the first free slot, over
    // the screen point of `pos` raised by kTextOffset. Shows nothing when every slot is in use.
    void PlaceText(engine::Vector3 pos, bool happy, std::string_view text);

    // The point of `canvas`, relative to its centre, where the scene's main camera sees
    // `world_position`; the origin when there is no main camera.
    static engine::Vector2 WorldToCanvas(const engine::LayoutRect& canvas, engine::Vector3 world_position);

    // The praise words PlaceText picks from, as the language keys "praise.1" to "praise.13" name
    // them; these English words when the language has no such key.
    const std::array<std::string_view, 13> happyKeys{
        "praise.1", "praise.2", "praise.3",  "praise.4",  "praise.5",  "praise.6", "praise.7",
        "praise.8", "praise.9", "praise.10", "praise.11", "praise.12", "praise.13"};
    const std::array<std::string_view, 13> happyWords{
        "SUCH WOW!",  "AMAZING!",  "EXCELLENT!",   "DAAAAAMN!!", "OMG!",     "INCREDIBLE!", "NOICE!",
        "WONDERFUL!", "BUT HOW?!", "UNSTOPPABLE!", "FANTASTIC!", "GODLIKE!", "AWESOME!"};

protected:
    void Wake() override;

private:
    // The three tweens of a slot's last text, ended when the slot is taken again: game time can lag
    // behind real time, and a late fade must not disable the new text.
    struct SlotTweens {
        engine::Tween pop;
        engine::Tween rise;
        engine::Tween fade;
    };

    void Animate(std::size_t slot, engine::LayoutRect& rect, engine::RichLabel& label);

    engine::Ref<engine::Camera> cam;
    std::vector<engine::Ref<engine::RichLabel>> texts;
    engine::Ref<engine::LayoutRect> canvasRect;
    // Real time (seconds since start-up) when each slot was last taken.
    std::vector<double> textsTime;
    std::vector<SlotTweens> slotTweens;
};

/*
 * Shows short floating texts over world points from a fixed pool of labels. Wake sizes two arrays
 * that run parallel to texts, one for the time a slot was taken and one for its tweens. PlaceText
 * picks a slot by time, positions its label and passes it to Animate, whose fade disables the
 * label when it completes.
 */
#include "Kestrion/UIHappyText.h"
#include "Orvanta/Lang/Localizer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/UiTween.h"
#include <string>

engine::Ref<UIHappyText> UIHappyText::instance;

UIHappyText::UIHappyText() {
    SetTicks(false, false);
}

void UIHappyText::Describe(engine::Fields& f) {
    f("cam", cam);
    f("texts", texts);
    f("canvasRect", canvasRect);
}

void UIHappyText::Wake() {
    const UIHappyText* registered = instance.Get();
    // A second live instance still prepares its own pool but is not registered.
    if (!registered || registered->IsDestroyed()) instance = this;
    // PlaceText searches up to the length of textsTime and uses the same index in texts and
    // slotTweens, so all three must stay equally long.
    textsTime.assign(texts.size(), 0.0);
    slotTweens.assign(texts.size(), SlotTweens{});
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (!texts[i] || !texts[i]->rectTransform())
            engine::Log::Error("UIHappyText on '" + sceneObject().name() + "': texts[" + std::to_string(i) +
                               "] is not a label on a UI object; that slot is never used");
    if (!canvasRect)
        engine::Log::Error("UIHappyText on '" + sceneObject().name() +
                           "': no canvasRect is set; texts are placed at the canvas centre");
}

void UIHappyText::PlaceText(engine::Vector3 pos, bool happy, std::string_view text) {
    const double now = engine::Time::realtimeSinceStartup();
    std::size_t slot = 0;
    // The comparison is strict: a slot taken at 10.0 is still refused at 12.0 and free just after.
    for (; slot < textsTime.size(); ++slot)
        if (texts[slot] && texts[slot]->rectTransform() && textsTime[slot] + kSlotSeconds < now) break;
    if (slot == textsTime.size()) return;

    engine::RichLabel& label = *texts[slot];
    engine::LayoutRect& rect = *label.rectTransform();
    label.SetEnabled(true);
    textsTime[slot] = now;
    // Must come before Animate, which reads the anchored y as the start of the rise: from 100 the
    // text climbs to 450.
    rect.SetAnchoredPosition(canvasRect ? WorldToCanvas(*canvasRect, pos + kTextOffset) : engine::Vector2());
    if (engine::ParticleSystem* fx = label.GetComponent<engine::ParticleSystem>()) fx->Play();
    Animate(slot, rect, label);
    // After the tweens are made, so the fade starts from full opacity.
    label.SetColor(engine::Color::white());
    if (happy) {
        // One index picks both the key and its English fallback, so the two arrays must stay in
        // step.
        const auto word = static_cast<std::size_t>(engine::Random::Range(0, 13));
        text = Orvanta::Lang::Localizer::GetText(happyKeys[word], happyWords[word]);
    }
    label.SetText(std::string(text));
}

void UIHappyText::Animate(std::size_t slot, engine::LayoutRect& rect, engine::RichLabel& label) {
    SlotTweens& tweens = slotTweens[slot];
    tweens.pop.Kill();
    tweens.rise.Kill();
    tweens.fade.Kill();

    rect.SetLocalScale(kPopScale);
    tweens.pop =
        engine::Tween::Scale(rect, engine::Vector3(1, 1, 1), kPopSeconds).SetEase(engine::Ease::OutElastic);
    tweens.rise = engine::UiTween::AnchorPosY(rect, rect.anchoredPosition().y + kRise, kRiseSeconds)
                      .SetEase(engine::Ease::OutCubic);
    const engine::Ref<engine::RichLabel> fading = &label;
    tweens.fade = engine::UiTween::Fade(label, 0, kFadeSeconds).SetDelay(kFadeDelay).OnComplete([fading] {
        if (engine::RichLabel* done = fading.Get()) done->SetEnabled(false);
    });
}

engine::Vector2 UIHappyText::WorldToCanvas(const engine::LayoutRect& canvas, engine::Vector3 world_position) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    const engine::Vector3 viewport = camera->WorldToViewportPoint(world_position);
    const engine::Vector2 size = canvas.rect().size();
    // Moves the origin to the canvas centre: on a 1080-wide canvas, viewport x 0.75 gives 810 -
    // 540 = 270, and 0.5 gives 0.
    return {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};
}

/*
 * Turns two level events into a count-up. The start event stores the coin total as a baseline; the
 * completion event blanks the label and starts a routine that waits for it to show, then rolls
 * from 0 to the difference.
 */
#include "Kestrion/UILevelCoinsCounter.h"
#include "Kestrion/App.h"
#include "Kestrion/GameManager.h"
#include "Orvanta/Tools/RichLabelExt.h"
#include "engine/data/Fields.h"
#include "engine/ui/RichLabel.h"

namespace Orvanta::Kestrion {

UILevelCoinsCounter::UILevelCoinsCounter() {
    SetTicks(false, false);
}

void UILevelCoinsCounter::Describe(engine::Fields& f) {
    f("label", label);
    f("duration", duration);
    f("format", format);
}

int UILevelCoinsCounter::EarnedCoins() const {
    // With 120 coins at the start and 165 now this gives 45; coins spent in between lower it.
    return started ? App::Coins() - coinsAtStart : 0;
}

void UILevelCoinsCounter::OnEnable() {
    GameManager::OnLevelStarted.Add<&UILevelCoinsCounter::GameManager_OnLevelStarted>(this);
    GameManager::OnLevelCompleted.Add<&UILevelCoinsCounter::GameManager_OnLevelCompleted>(this);
}

void UILevelCoinsCounter::OnDisable() {
    GameManager::OnLevelStarted.Remove<&UILevelCoinsCounter::GameManager_OnLevelStarted>(this);
    GameManager::OnLevelCompleted.Remove<&UILevelCoinsCounter::GameManager_OnLevelCompleted>(this);
}

void UILevelCoinsCounter::GameManager_OnLevelStarted(engine::Object*, const engine::EventArgs&) {
    coinsAtStart = App::Coins();
    started = true;
}

void UILevelCoinsCounter::GameManager_OnLevelCompleted(engine::Object*, const engine::EventArgs&) {
    if (!label.Get()) return;
    label->SetText(""); // nothing stale shows before the count starts
    // While the handle is set, another completion event starts no second routine on the same
    // label.
    if (!counting) counting = StartRoutine(Co_CountWhenShown(), "UILevelCoinsCounter");
}

// The screen comes up a moment after the level completes; a label counting while hidden would not
// be seen.
bool UILevelCoinsCounter::LabelShown(void* self) {
    const engine::RichLabel* shown = static_cast<UILevelCoinsCounter*>(self)->label.Get();
    // A missing label also ends the wait, which could otherwise go on forever; the routine then
    // tests the label again and writes nothing.
    return !shown || shown->isActiveAndEnabled();
}

engine::Routine UILevelCoinsCounter::Co_CountWhenShown() {
    co_await engine::WaitUntil{&UILevelCoinsCounter::LabelShown, this};
    if (engine::RichLabel* shown = label.Get())
        Tools::RichLabelExt::RouletteTextFilling(*shown, 0, static_cast<float>(EarnedCoins()), duration, 0,
                                                 {}, format);
}

} // namespace Orvanta::Kestrion

#pragma once
#include "Kestrion/UILevelOutcomeView.h"
#include <string>

namespace Orvanta::Kestrion {

struct LevelFailure;

// The level-failed screen on "LevelFailedCanvas": the level's title, why the level failed in `reason`
// ("SHOT DOWN", "2 ENEMIES ESCAPED") and a button that plays the same level again.
class UILevelFailedView : public UILevelOutcomeView {
public:
    void Describe(engine::Fields& f) override;

    // Reloads the scene; the level index stays.
    void ClickRestartButtonHandler();

    // The reason line for `failure`, in the current language; empty when there is no reason.
    static std::string ReasonText(const LevelFailure& failure);

protected:
    void OnEnable() override;

private:
    engine::Ref<engine::RichLabel> reason;
};

} // namespace Orvanta::Kestrion

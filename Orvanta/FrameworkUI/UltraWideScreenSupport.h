#pragma once
#include "engine/core/Component.h"

namespace Orvanta::FrameworkUI {

// On screens taller than 5:9 (width ÷ height below 0.5555555) it keeps every screen's content clear
// of the display's unsafe parts, once, in its first-frame hook: the "Root" rectangle of each screen of
// the UIBaseManager on the same object gets a lower-left offset of (0, the bottom unsafe margin) and
// an upper-right offset of (0, −half the whole unsafe height), converted from pixels to canvas units
// through the reference height of the screen's canvas scaler. Horizontal offsets become 0. Later
// changes of the screen's size are not followed. A missing manager, scaler or Root is logged and
// skipped.
class UltraWideScreenSupport : public engine::Component {
public:
    // Authored; selects nothing yet.
    enum class SafeArea { Default = 0, iPhoneX = 1 };

    // Screens whose aspect (width ÷ height) is not below this are left alone.
    static constexpr float kTallestUnadjustedAspect = 0.5555555f;

    UltraWideScreenSupport();
    void Describe(engine::Fields& f) override;

protected:
    void FirstFrame() override;

private:
    // Maps `currFrom` linearly from [minFrom, maxFrom] to [minTo, maxTo], unclamped.
    static float ToAnotherSystemValue(float currFrom, float minFrom, float maxFrom, float minTo, float maxTo);

    SafeArea _safeArea = SafeArea::Default;
};

} // namespace Orvanta::FrameworkUI

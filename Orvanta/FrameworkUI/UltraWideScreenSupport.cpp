/*
 * Insets the root rectangle of the manager's screens on tall displays, all in one pass of
 * FirstFrame. Safe-area margins in pixels are turned into canvas units separately for each screen,
 * since each scaler may have its own reference height. The aspect test comes before the manager
 * lookup, so on wider displays a missing manager is not reported.
 */
#include "Orvanta/FrameworkUI/UltraWideScreenSupport.h"
#include "Orvanta/FrameworkUI/UIBaseCanvas.h"
#include "Orvanta/FrameworkUI/UIBaseManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"

namespace Orvanta::FrameworkUI {

UltraWideScreenSupport::UltraWideScreenSupport() {
    SetTicks(false, false);
}

void UltraWideScreenSupport::Describe(engine::Fields& f) {
    f("_safeArea", _safeArea);
}

float UltraWideScreenSupport::ToAnotherSystemValue(float currFrom, float minFrom, float maxFrom, float minTo,
                                                   float maxTo) {
    // The source range must not be empty, as its length is the divisor. For example, 100 of 2000
    // pixels at a reference height of 1600 gives 80 units.
    return (currFrom - minFrom) / (maxFrom - minFrom) * (maxTo - minTo) + minTo;
}

void UltraWideScreenSupport::FirstFrame() {
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());
    // A 1080 by 1920 display has aspect 0.5625 and stops here; 1080 by 2400 gives 0.45 and goes
    // on.
    if (screenWidth / screenHeight >= kTallestUnadjustedAspect) return;

    const auto* manager = GetComponent<UIBaseManager>();
    if (!manager) {
        engine::Log::Error("UltraWideScreenSupport on '" + sceneObject().name() +
                           "' needs a UIBaseManager there; no screen is adjusted");
        return;
    }
    const engine::Rect safe = engine::Screen::safeArea();
    for (const engine::Ref<UIBaseCanvas>& screenRef : manager->Screens()) {
        UIBaseCanvas* screen = screenRef.Get();
        // Each lookup depends on the one before, so a null anywhere in the chain ends in the
        // single test below.
        engine::Canvas* canvas = screen ? screen->Canvas() : nullptr;
        const auto* scaler = canvas ? canvas->sceneObject().GetComponent<engine::CanvasScaler>() : nullptr;
        engine::LayoutRect* root = screen ? screen->Root() : nullptr;
        if (!scaler || !root) {
            // A null screen has no name to report and is passed over silently; either way the
            // remaining screens are still handled.
            if (screen)
                engine::Log::Warning("UltraWideScreenSupport: screen '" + screen->sceneObject().name() +
                                     "' has no canvas scaler or no Root; it keeps its margins");
            continue;
        }
        const float refHeight = scaler->referenceResolution.y;
        const float bottom = ToAnotherSystemValue(safe.y, 0, screenHeight, 0, refHeight);
        // With a height of 2400, a safe height of 2200 and a reference height of 1200, this is 100
        // pixels, or 50 units.
        const float top =
            ToAnotherSystemValue((screenHeight - safe.height) * 0.5f, 0, screenHeight, 0, refHeight);
        root->SetOffsetMin({0, bottom});
        // Negated because the offset is taken from the upper-right corner, where a positive y
        // would push the edge outwards.
        root->SetOffsetMax({0, -top});
    }
}

} // namespace Orvanta::FrameworkUI

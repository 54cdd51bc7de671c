#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class LayoutRect;

// A second placement of a UI element for screens wider than tall. The element's layout rectangle
// keeps its authored (portrait) anchors, pivot, position, size and scale; while the screen is
// landscape the values given here replace them, and they come back when it turns portrait again. A
// value left unset (NaN, the default) keeps the portrait one. Checked every frame, applied on change.
class LandscapeLayout : public Component {
public:
    static constexpr float kUnset = __builtin_nanf("");

    Vector2 anchorMin{kUnset, kUnset};
    Vector2 anchorMax{kUnset, kUnset};
    Vector2 pivot{kUnset, kUnset};
    Vector2 anchoredPosition{kUnset, kUnset};
    Vector2 sizeDelta{kUnset, kUnset};
    Vector3 localScale{kUnset, kUnset, kUnset};

    // Whether the landscape values are in force.
    bool IsApplied() const { return applied; }
    // Applies the values for the screen's shape now.
    void Refresh();

    void Describe(Fields& f) override;

protected:
    void Wake() override;
    void OnEnable() override { Refresh(); }
    void FrameTick() override { Refresh(); }

private:
    struct Placement {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vector3 localScale;
    };
    static Placement Read(const LayoutRect& rect);
    static void Write(LayoutRect& rect, const Placement& placement);
    Placement Landscape() const;

    Placement portrait{};
    bool applied = false;
};

} // namespace engine

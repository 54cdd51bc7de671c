#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include <vector>

namespace engine {
class Image;
class LayoutRect;
} // namespace engine

namespace Orvanta::Kestrion {

class Level;

// The route bar of the gameplay screen: `fill` (a horizontally filled image) and `craftIcon` show how
// far the craft has flown its path (its agent's NormalizeDistanceTraveled); mark i stands at the
// deadline waypoint of the level's scenario entry i while that group is live (a survivor, the
// deadline ahead), tinted `nextColor` and enlarged for the group whose deadline comes next
// (Level::NextDeadline), `markColor` otherwise. Marks beyond the scenario stay hidden.
class UIRouteProgress : public engine::Component {
public:
    engine::Color markColor{1, 0.84f, 0.3f, 1};
    engine::Color nextColor{0.9f, 0.1f, 0.1f, 1};

    // Places everything for the current level now (also every frame).
    void Refresh();
    // Where mark `index` stands along the bar (0..1); -1 while it is hidden.
    float MarkPosition(std::size_t index) const;

    void Describe(engine::Fields& f) override;

protected:
    void OnEnable() override;
    void FrameTick() override { Refresh(); }

private:
    const Level* CurrentLevel() const;
    static void PlaceAlong(engine::LayoutRect& rect, float share);

    engine::Ref<engine::Image> fill;
    engine::Ref<engine::LayoutRect> craftIcon;
    std::vector<engine::Ref<engine::Image>> marks;
};

} // namespace Orvanta::Kestrion

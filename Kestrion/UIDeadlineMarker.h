#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class LayoutRect;
}

namespace Orvanta::Kestrion {

class EnemyManager;
class Level;

// Points at the group whose deadline comes next (Level::NextDeadline): `target` frames its first
// living enemy while that enemy is on screen; otherwise `arrow` stands at the screen edge (`edgeMargin`
// pixels in), turned toward it. Both hide when there is no such group. The two rectangles share a
// parent that covers the screen.
class UIDeadlineMarker : public engine::Component {
public:
    float edgeMargin = 70;

    // The enemy pointed at; null when none.
    const EnemyManager* Target() const;
    void Refresh();

    void Describe(engine::Fields& f) override;

protected:
    void FrameTick() override { Refresh(); }
    void OnDisable() override;

private:
    static const EnemyManager* TargetIn(const Level* level);
    void Show(bool onScreen, bool offScreen);

    engine::Ref<engine::LayoutRect> target;
    engine::Ref<engine::LayoutRect> arrow;
};

} // namespace Orvanta::Kestrion

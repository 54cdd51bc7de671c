#pragma once
#include "engine/core/Component.h"

namespace Orvanta::Tools {

// Deactivates its own object `delay` seconds of game time after its first frame. Once per
// component: deactivated early and activated again, it does not deactivate the object again.
class DisableAfterDelay : public engine::Component {
public:
    DisableAfterDelay();

    float delay = 1;

    void Describe(engine::Fields& f) override;

protected:
    void FirstFrame() override;

private:
    engine::Routine Co_Disable();
};

} // namespace Orvanta::Tools

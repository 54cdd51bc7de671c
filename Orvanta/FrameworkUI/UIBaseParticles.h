#pragma once
#include "engine/core/Component.h"

namespace Orvanta::FrameworkUI {

// Base of a screen-particles component on a UI manager's scene object; the manager finds it at wake
// and hands it out as ParticlesManager.
class UIBaseParticles : public engine::Component {
protected:
    UIBaseParticles() = default;
};

} // namespace Orvanta::FrameworkUI

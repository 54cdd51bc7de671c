#pragma once
#include "engine/core/Component.h"

namespace engine {

// Where placed sounds are heard from: put it on the camera. While enabled it is Audio's listener (the
// last one enabled wins); sounds are panned by their direction along its right axis.
class AudioListener : public Component {
public:
    AudioListener() { SetTicks(false, false); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine

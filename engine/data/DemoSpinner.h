#pragma once
#include "engine/core/Component.h"
#include "engine/data/Fields.h"
#include "engine/math/Vector3.h"

namespace engine {

// Turns its object about its local axes at a steady rate: a minimal component for demo scenes and
// smoke runs.
class DemoSpinner : public Component {
public:
    Vector3 degreesPerSecond{0, 90, 0};

    void Describe(Fields& f) override { f("degreesPerSecond", degreesPerSecond); }

protected:
    void FrameTick() override;
};

} // namespace engine

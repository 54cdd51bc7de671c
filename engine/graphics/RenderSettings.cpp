/*
 * Keeps the enabled settings in one shared list in enabling order and serves the last one as
 * active().
 */
#include "engine/graphics/RenderSettings.h"
#include "engine/data/Fields.h"
#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<RenderSettings*>& Enabled() {
    static std::vector<RenderSettings*> settings;
    return settings;
}

} // namespace

RenderSettings::RenderSettings() {
    SetTicks(false, false);
}

RenderSettings::~RenderSettings() {
    std::erase(Enabled(), this);
}

const RenderSettings* RenderSettings::active() {
    // With A enabled before B, B is in force; disabling B erases it and A takes over again.
    // Calling back() on an empty vector is undefined, hence the test.
    return Enabled().empty() ? nullptr : Enabled().back();
}

void RenderSettings::Describe(Fields& f) {
    f("ambientLight", ambientLight);
    f("fog", fog);
    f("fogColor", fogColor);
    f("fogStartDistance", fogStartDistance);
    f("fogEndDistance", fogEndDistance);
    f("sky", sky);
    f("skyTopColor", skyTopColor);
    f("skyBottomColor", skyBottomColor);
}

void RenderSettings::OnEnable() {
    Enabled().push_back(this);
}

void RenderSettings::OnDisable() {
    std::erase(Enabled(), this);
}

} // namespace engine

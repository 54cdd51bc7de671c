/*
 * Registers three sets of types in one fixed order, behind a static flag set before the work
 * starts, so even a nested call returns at once.
 */
#include "app/GameTypes.h"

#include "Kestrion/RegisterTypes.h"
#include "Orvanta/RegisterTypes.h"
#include "engine/RegisterEngineTypes.h"
#include "engine/data/TypeRegistry.h"

namespace app {

void GameTypes::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::TypeRegistry& registry = engine::TypeRegistry::Get();
    engine::RegisterEngineTypes(registry);
    Orvanta::RegisterTypes(registry);
    Orvanta::Kestrion::RegisterTypes(registry);
}

} // namespace app

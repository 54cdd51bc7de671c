#pragma once

namespace engine {
class TypeRegistry;
}

namespace Orvanta::Kestrion {

// Registers the game's components, data assets and enum names with `registry`, so data files can
// name them. Safe to call more than once.
void RegisterTypes(engine::TypeRegistry& registry);

} // namespace Orvanta::Kestrion

#pragma once

namespace engine {

class TypeRegistry;

// Registers ParticleSystem and TrailRenderer, and the names of the particle enums.
void RegisterFxTypes(TypeRegistry& registry);

} // namespace engine

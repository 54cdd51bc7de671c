/*
 * Binds each effect component and enum value to a literal string, so renaming a C++ identifier
 * leaves the registered string unchanged until the literal here is edited too.
 */
#include "engine/fx/RegisterFxTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"

namespace engine {

void RegisterFxTypes(TypeRegistry& registry) {
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<TrailRenderer>("TrailRenderer");
    registry.RegisterEnum<ParticleShape>({{"Sphere", ParticleShape::Sphere}, {"Cone", ParticleShape::Cone}});
    registry.RegisterEnum<ParticleSimulationSpace>(
        {{"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}});
}

} // namespace engine

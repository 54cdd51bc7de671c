/*
 * Ties four C++ types to the string names the registry files them under; lookups by name go by the
 * string, not the C++ name.
 */
#include "engine/data/RegisterDataTypes.h"
#include "engine/core/Transform.h"
#include "engine/data/DemoSpinner.h"
#include "engine/data/PooledObject.h"
#include "engine/data/TextAsset.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void RegisterDataTypes(TypeRegistry& registry) {
    registry.Register<Transform>("Transform");
    registry.Register<TextAsset>("TextAsset");
    registry.Register<DemoSpinner>("DemoSpinner");
    registry.Register<PooledObject>("PooledObject");
}

} // namespace engine

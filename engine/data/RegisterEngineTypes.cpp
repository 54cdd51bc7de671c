#include "engine/data/RegisterEngineTypes.h"

// Each engine module adds its own registration call here, one line each.
namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    RegisterDataTypes(registry);
}

} // namespace engine

#include "engine/RegisterEngineTypes.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/data/RegisterDataTypes.h"
#include "engine/fx/RegisterFxTypes.h"
#include "engine/graphics/RegisterGraphicsTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/scene/RegisterSceneTypes.h"
#include "engine/ui/RegisterUiTypes.h"

// Each engine module adds its own registration call here, one line each.
namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    RegisterDataTypes(registry);
    RegisterSceneTypes(registry);
    RegisterUiTypes(registry);
    RegisterGraphicsTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterFxTypes(registry);
    RegisterAudioTypes(registry);
}

} // namespace engine

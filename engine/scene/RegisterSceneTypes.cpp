/*
 * Registers Camera and the text names of its clear flags; a value added to the enum needs an entry
 * here to get a name.
 */
#include "engine/scene/RegisterSceneTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Camera.h"

namespace engine {

void RegisterSceneTypes(TypeRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.RegisterEnum<CameraClearFlags>({{"SolidColor", CameraClearFlags::SolidColor},
                                             {"Depth", CameraClearFlags::Depth},
                                             {"Nothing", CameraClearFlags::Nothing}});
}

} // namespace engine

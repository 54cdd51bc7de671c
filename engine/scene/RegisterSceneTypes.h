#pragma once

namespace engine {

class TypeRegistry;

// The scene module's types (Camera) and enum names. Registering twice is harmless.
void RegisterSceneTypes(TypeRegistry& registry);

} // namespace engine

#pragma once

namespace engine {

class TypeRegistry;

// Registers every engine type that data files may name; call once at start-up (the app, tests).
// Registering twice is harmless.
void RegisterEngineTypes(TypeRegistry& registry);

// The data module's own types: Transform, TextAsset, DemoSpinner, PooledObject.
void RegisterDataTypes(TypeRegistry& registry);

} // namespace engine

#pragma once

namespace engine {

class TypeRegistry;

// Registers every engine type that data files may name; call once at start-up (the app, tests).
// Registering twice is harmless.
void RegisterEngineTypes(TypeRegistry& registry);

} // namespace engine

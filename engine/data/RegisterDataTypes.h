#pragma once

namespace engine {

class TypeRegistry;

// The data module's own types: Transform, TextAsset, DemoSpinner, PooledObject.
void RegisterDataTypes(TypeRegistry& registry);

} // namespace engine

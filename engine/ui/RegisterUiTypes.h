#pragma once

namespace engine {

class TypeRegistry;

// The UI module's types (LayoutRect, Canvas, CanvasScaler, CanvasGroup, Image, Text, RichLabel,
// ScrollRect, PointerEventBinding, Sprite) and enum names; also makes UI objects get a LayoutRect
// and ".png" files load as sprites, and adds the load check that binds callback lists (a scene or
// template with a call to a missing target or method does not load). Registering twice is harmless.
void RegisterUiTypes(TypeRegistry& registry);

} // namespace engine

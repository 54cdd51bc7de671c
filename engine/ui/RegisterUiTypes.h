#pragma once

namespace engine {

class TypeRegistry;

// The UI module's types (LayoutRect, Canvas, CanvasScaler, CanvasGroup, Image, Text, RichLabel,
// ScrollRect, PointerEventBinding, Sprite) and enum names; also makes UI objects get a LayoutRect
// and ".png" files load as sprites. Registering twice is harmless.
void RegisterUiTypes(TypeRegistry& registry);

} // namespace engine

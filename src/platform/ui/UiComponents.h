// Registers the interface component types under their data names: Canvas, RectLayout, Image (UiImage),
// Text, Button, TextField and PointerSurface. The UiSystem itself is added to the engine separately.
#pragma once

namespace tr {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace tr

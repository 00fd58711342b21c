/*
 * Ties each interface component class to the string that data uses for it. The strings are
 * independent of the class names, so changing one breaks data written with it, while renaming a
 * class does not.
 */
#include "platform/ui/UiComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerSurface.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiImage.h"

namespace tr {

void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<Canvas>("Canvas");
  registry.Register<RectLayout>("RectLayout");
  registry.Register<UiImage>("Image");
  registry.Register<Text>("Text");
  registry.Register<Button>("Button");
  registry.Register<TextField>("TextField");
  registry.Register<PointerSurface>("PointerSurface");
}

}  // namespace tr

/*
 * Finds an object's layout frame by climbing its parents until a canvas, an object without a
 * RectLayout or the root settles it, then applying each RectLayout on the way back down.
 * LayoutFrameOf and ParentLayoutFrameOf call each other for this.
 */
#include "platform/ui/UiLayout.h"

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiSystem.h"

namespace tr {

namespace {

LayoutFrame DefaultFrame(const SceneObject& object) {
  const UiSystem* ui = object.world().service<UiSystem>();
  // Without a UiSystem service the window is taken to be exactly the reference resolution.
  const glm::vec2 window = ui ? glm::vec2(ui->windowSize()) : kReferenceResolution;
  return LayoutFrame::ForCanvas(Canvas::RectFor(kReferenceResolution, window),
                                Canvas::ScaleFactorFor(kReferenceResolution, window));
}

LayoutFrame CanvasFrameOf(const SceneObject& object) {
  const Canvas* canvas = CanvasOf(object);
  return canvas ? canvas->Frame() : DefaultFrame(object);
}

}  // namespace

const Canvas* CanvasOf(const SceneObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (const Canvas* c = t->object().GetComponent<Canvas>()) return c;
  }
  return nullptr;
}

LayoutFrame LayoutFrameOf(const SceneObject& object) {
  // Canvas is tested first, so it wins over a RectLayout on the same object.
  if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->Frame();
  if (const RectLayout* layout = object.GetComponent<RectLayout>()) return layout->FrameIn(ParentLayoutFrameOf(object));
  // Skips any RectLayout in between: under canvas > A (RectLayout) > B (plain), a child of B is
  // laid out in the canvas, not in A.
  return CanvasFrameOf(object);
}

LayoutFrame ParentLayoutFrameOf(const SceneObject& object) {
  const Transform* parent = object.transform().parent();
  return parent ? LayoutFrameOf(parent->object()) : DefaultFrame(object);
}

}  // namespace tr

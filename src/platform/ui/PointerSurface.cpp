/*
 * Records the pointer state of a surface and fires its bindings, updating the state first so that
 * a binding reading held() or presses() sees the current event.
 */
#include "platform/ui/PointerSurface.h"

#include "platform/core/World.h"

namespace tr {

void PointerSurface::Describe(TypeBuilder<PointerSurface>& t) {
  t.Field("onPointerDown", &PointerSurface::onPointerDown)
      .Field("onPointerUp", &PointerSurface::onPointerUp)
      .Operation("PointerDown", &PointerSurface::PointerDown)
      .Operation("PointerUp", &PointerSurface::PointerUp);
}

void PointerSurface::PointerDown() {
  held_ = true;
  ++presses_;
  Fire(onPointerDown);
}

void PointerSurface::PointerUp() {
  held_ = false;
  Fire(onPointerUp);
}

void PointerSurface::Fire(const std::vector<Binding>& bindings) {
  // Without a registry service the bindings are skipped, though the state has already changed.
  if (const ComponentRegistry* registry = world().service<ComponentRegistry>()) FireAll(bindings, *registry);
}

}  // namespace tr

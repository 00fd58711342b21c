// PointerSurface: the touch surface (usually stretched over the whole canvas). A pointer that goes down
// on it fires onPointerDown; when that pointer comes up, wherever it is by then, onPointerUp fires, so
// every down is matched by one up while the surface exists.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/data/Binding.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

class PointerSurface : public Component {
 public:
  std::vector<Binding> onPointerDown;
  std::vector<Binding> onPointerUp;

  static void Describe(TypeBuilder<PointerSurface>& t);

  // Whether a pointer that went down here is still held.
  bool held() const { return held_; }
  // How many pointers have gone down here so far: a press and release within one frame still counts.
  unsigned presses() const { return presses_; }

  // Fire the bindings directly (bots, tests). UiSystem calls them for real pointers.
  void PointerDown();
  void PointerUp();

 private:
  void Fire(const std::vector<Binding>& bindings);
  bool held_ = false;
  unsigned presses_ = 0;
};

}  // namespace tr

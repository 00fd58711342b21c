// Which pairs of layers may touch: a symmetric 32 x 32 bit matrix, every pair on by default.
// Applies to contacts and to trigger overlaps alike; ray casts use their own mask instead.
#pragma once

#include <array>
#include <cstdint>

#include "platform/physics/PhysicsTypes.h"

namespace tr {

class LayerMatrix {
 public:
  LayerMatrix() { rows_.fill(kAllPhysicsLayers); }

  // Sets whether layers a and b (0–31) interact, both ways. Returns true when the matrix changed.
  bool Set(int a, int b, bool interact);
  bool Interact(int a, int b) const { return (Row(a) & LayerBit(b & 31)) != 0; }
  // Bit mask of the layers that interact with `layer`.
  std::uint32_t Row(int layer) const { return rows_[static_cast<std::size_t>(layer & 31)]; }

 private:
  std::array<std::uint32_t, kPhysicsLayerCount> rows_;  // bit b of row a: layers a and b interact
};

}  // namespace tr

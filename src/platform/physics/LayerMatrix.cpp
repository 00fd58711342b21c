/*
 * Switches a layer pair in both rows, keeping the matrix symmetric; only a layer number's low five
 * bits count, so 33 means 1.
 */
#include "platform/physics/LayerMatrix.h"

namespace tr {

bool LayerMatrix::Set(int a, int b, bool interact) {
  if (Interact(a, b) == interact) return false;
  std::uint32_t& rowA = rows_[static_cast<std::size_t>(a & 31)];
  std::uint32_t& rowB = rows_[static_cast<std::size_t>(b & 31)];
  if (interact) {
    rowA |= LayerBit(b & 31);
    rowB |= LayerBit(a & 31);
  } else {
    rowA &= ~LayerBit(b & 31);
    rowB &= ~LayerBit(a & 31);
  }
  return true;
}

}  // namespace tr

// LayerMask: a set of physics layers (bit n = layer n). Written in data as a list of layer numbers,
// [8, 9], so nobody has to add up bits by hand.
#pragma once

#include <cstdint>

#include "platform/data/FieldReaders.h"

namespace tr {

struct LayerMask {
  std::uint32_t bits = 0;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
};

inline bool ReadValue(const Json& v, LayerMask& out, ReadContext& ctx) {
  if (!v.is_array()) {
    ctx.Error("expected a list of layer numbers, e.g. [8]");
    return false;
  }
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    ReadContext nested = ctx.Nested(IndexPart(i));
    int layer = 0;
    if (!ReadValue(v[i], layer, nested)) return false;
    if (layer < 0 || layer > 31) {
      nested.Error("layers are numbered 0 to 31");
      return false;
    }
    bits |= 1u << static_cast<unsigned>(layer);
  }
  out.bits = bits;
  return true;
}

}  // namespace tr

/*
 * Steps through UTF-8 text by code point, for counting, moving back and splitting. SequenceAt
 * decides what is well formed, and the other functions advance by its length, or by one byte where
 * it returns 0. That shared fallback keeps counts, offsets and split pieces in agreement on
 * malformed input.
 */
#include "platform/ui/Utf8Editing.h"

#include <algorithm>

namespace tr {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }

// Length of the well-formed sequence at `i` and its code point, or 0 when none starts there.
std::size_t SequenceAt(std::string_view s, std::size_t i, char32_t& cp) {
  // The caller must keep `i` below s.size(). On a return of 0, `cp` may hold a partial value.
  const auto b0 = static_cast<unsigned char>(s[i]);
  std::size_t length = 0;
  char32_t minimum = 0;
  if (b0 < 0x80u) {
    cp = b0;
    return 1;
  }
  if ((b0 & 0xE0u) == 0xC0u) {
    length = 2;
    cp = b0 & 0x1Fu;
    minimum = 0x80;
  } else if ((b0 & 0xF0u) == 0xE0u) {
    length = 3;
    cp = b0 & 0x0Fu;
    minimum = 0x800;
  } else if ((b0 & 0xF8u) == 0xF0u) {
    length = 4;
    cp = b0 & 0x07u;
    minimum = 0x10000;
  } else {
    return 0;
  }
  if (i + length > s.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if (!IsContinuation(b)) return 0;
    cp = (cp << 6) | (b & 0x3Fu);
  }
  // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80. E2 82 AC gives 0x2, 0x82,
  // then 0x20AC, and passes.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

int Utf8CodePointCount(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    char32_t cp = 0;
    const std::size_t n = SequenceAt(text, i, cp);
    i += n ? n : 1;
  }
  return count;
}

std::size_t Utf8PreviousBoundary(std::string_view text, std::size_t offset) {
  if (offset > text.size()) offset = text.size();
  if (offset == 0) return 0;
  // Step back over at most three continuation bytes to a lead byte whose sequence ends exactly here.
  for (std::size_t back = 2; back <= 4 && back <= offset; ++back) {
    const std::size_t start = offset - back;
    if (!IsContinuation(static_cast<unsigned char>(text[offset - back + 1]))) break;
    char32_t cp = 0;
    // The length must equal `back`, so an offset inside a sequence steps back one byte. For 61 E2
    // 82 AC and offset 4, back 2 fails and back 3 returns 1.
    if (SequenceAt(text, start, cp) == back) return start;
  }
  return offset - 1;
}

std::size_t Utf8OffsetOfCodePoint(std::string_view text, int count) {
  std::size_t i = 0;
  // A zero or negative count gives offset 0.
  for (int k = 0; k < count && i < text.size(); ++k) {
    char32_t cp = 0;
    const std::size_t n = SequenceAt(text, i, cp);
    i += n ? n : 1;
  }
  return i;
}

std::vector<std::string> Utf8TypedCodePoints(std::string_view input) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < input.size();) {
    char32_t cp = 0;
    const std::size_t n = std::max<std::size_t>(SequenceAt(input, i, cp), 1);
    out.emplace_back(input.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace tr

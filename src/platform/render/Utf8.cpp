#include "platform/render/Utf8.h"

namespace tr {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

}  // namespace

char32_t DecodeUtf8At(std::string_view text, std::size_t& offset) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(offset);
  ++offset;
  if (lead < 0x80u) return lead;

  int length = 0;
  char32_t value = 0;
  // The allowed range of the second byte rules out overlong forms, surrogates and values past
  // U+10FFFF before the rest of the sequence is read.
  unsigned char secondMin = 0x80u;
  unsigned char secondMax = 0xBFu;
  if (lead >= 0xC2u && lead <= 0xDFu) {
    length = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0u && lead <= 0xEFu) {
    length = 3;
    value = lead & 0x0Fu;
    if (lead == 0xE0u) secondMin = 0xA0u;
    if (lead == 0xEDu) secondMax = 0x9Fu;
  } else if (lead >= 0xF0u && lead <= 0xF4u) {
    length = 4;
    value = lead & 0x07u;
    if (lead == 0xF0u) secondMin = 0x90u;
    if (lead == 0xF4u) secondMax = 0x8Fu;
  } else {
    return kReplacementCharacter;  // stray continuation byte or a lead that never starts a sequence
  }

  for (int i = 1; i < length; ++i) {
    if (offset >= text.size()) return kReplacementCharacter;
    const unsigned char next = byte(offset);
    const bool valid = i == 1 ? (next >= secondMin && next <= secondMax) : IsContinuation(next);
    if (!valid) return kReplacementCharacter;  // the offending byte starts the next unit
    value = (value << 6) | (next & 0x3Fu);
    ++offset;
  }
  return value;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t offset = 0; offset < text.size();) out.push_back(DecodeUtf8At(text, offset));
  return out;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  if ((codePoint >= 0xD800u && codePoint <= 0xDFFFu) || codePoint > 0x10FFFFu) {
    codePoint = kReplacementCharacter;
  }
  const auto put = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  if (codePoint < 0x80u) {
    put(codePoint);
  } else if (codePoint < 0x800u) {
    put(0xC0u | (codePoint >> 6));
    put(0x80u | (codePoint & 0x3Fu));
  } else if (codePoint < 0x10000u) {
    put(0xE0u | (codePoint >> 12));
    put(0x80u | ((codePoint >> 6) & 0x3Fu));
    put(0x80u | (codePoint & 0x3Fu));
  } else {
    put(0xF0u | (codePoint >> 18));
    put(0x80u | ((codePoint >> 12) & 0x3Fu));
    put(0x80u | ((codePoint >> 6) & 0x3Fu));
    put(0x80u | (codePoint & 0x3Fu));
  }
}

void PopLastCodePoint(std::string& text) {
  // Decoding forwards is the only way to find where the last unit starts when the tail is invalid.
  std::size_t lastStart = 0;
  for (std::size_t offset = 0; offset < text.size();) {
    lastStart = offset;
    DecodeUtf8At(text, offset);
  }
  text.resize(text.empty() ? 0 : lastStart);
}

}  // namespace tr

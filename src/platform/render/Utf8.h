// UTF-8 decoding and editing for text runs and typed input. Invalid input never fails: each
// maximal invalid subsequence becomes one U+FFFD, as the Unicode standard recommends.
#pragma once

#include <string>
#include <string_view>

namespace tr {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes the next code point at `offset` and advances it past the bytes consumed (at least one).
char32_t DecodeUtf8At(std::string_view text, std::size_t& offset);

// Decodes a whole string.
std::u32string DecodeUtf8(std::string_view text);

// Appends the encoding of a code point; surrogates and values above U+10FFFF append U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

// Removes the last code point (a backspace in a text field). Invalid trailing bytes go one
// decoded unit at a time, exactly as DecodeUtf8 would show them. No-op on an empty string.
void PopLastCodePoint(std::string& text);

}  // namespace tr

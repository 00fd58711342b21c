// The few UTF-8 operations a text field needs while typing: counting code points, finding the start of
// the code point before a byte offset, and splitting typed input into code points.
// Decoding text for display is the renderer's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tr {

// Code points in `text`; a byte that starts no well-formed sequence counts as one.
int Utf8CodePointCount(std::string_view text);

// Byte offset of the code point that ends at `offset` (0 at the start). A stray continuation byte
// counts as a code point of its own.
std::size_t Utf8PreviousBoundary(std::string_view text, std::size_t offset);

// Byte offset after `count` code points (text.size() when there are fewer).
std::size_t Utf8OffsetOfCodePoint(std::string_view text, int count);

// Typed input split the way the field counts and erases it: each well-formed sequence is one code point,
// each byte that starts none (overlong forms, surrogates, values past U+10FFFF, cut-off sequences) one
// more. Nothing is dropped — a name is kept exactly as typed, control characters included; the renderer
// draws what cannot be shown as nothing or U+FFFD.
std::vector<std::string> Utf8TypedCodePoints(std::string_view input);

}  // namespace tr

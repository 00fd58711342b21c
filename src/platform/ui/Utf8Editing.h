// The few UTF-8 operations a text field needs while typing: counting code points, finding the start of
// the code point before a byte offset, and splitting typed input into well-formed code points.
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

// The well-formed, printable code points of typed input, each as its own UTF-8 string. Malformed
// sequences (overlong forms, surrogates, values past U+10FFFF, cut-off sequences) and control characters
// are dropped: a single-line field keeps only what can be shown and saved.
std::vector<std::string> Utf8TypedCodePoints(std::string_view input);

}  // namespace tr

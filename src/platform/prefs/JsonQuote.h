// QuoteAsJson: any byte string as one printable line, written as a JSON string literal.
// Valid UTF-8 passes through (except control and line-separator characters, which are escaped); a byte that is
// not part of valid UTF-8 becomes \u00XX of that byte, so the output is always safe to print but such a byte
// reads back as the code point U+00XX, not as the original byte.
#pragma once

#include <string>
#include <string_view>

namespace tr {

std::string QuoteAsJson(std::string_view bytes);

}  // namespace tr

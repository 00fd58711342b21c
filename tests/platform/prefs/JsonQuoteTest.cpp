// Texts printed by the command line tool: always one safe line, always a valid JSON string.
#include "platform/prefs/JsonQuote.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tr {
namespace {

TEST(JsonQuote, EscapesWhatCannotBePrintedRaw) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"", R"("")"},
      {"Bob", R"("Bob")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("\0\x1f\x7f", 3), R"("\u0000\u001f\u007f")"},
      {"\xc2\x85 \xc2\x9b", R"("\u0085 \u009b")"},        // C1 controls: a terminal may act on them
      {"\xe2\x80\xa8\xe2\x80\xa9", R"("\u2028\u2029")"},  // line and paragraph separators
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8f\x83", "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8f\x83\""},
      {"\xff", R"("\u00ff")"},                                // never valid in UTF-8
      {"\x80x", R"("\u0080x")"},                              // continuation byte without a lead
      {"\xe2\x82", R"("\u00e2\u0082")"},                      // cut-off sequence
      {"\xc0\xaf", R"("\u00c0\u00af")"},                      // overlong '/'
      {"\xed\xa0\x80", R"("\u00ed\u00a0\u0080")"},            // surrogate half
      {"\xf4\x90\x80\x80", R"("\u00f4\u0090\u0080\u0080")"},  // past U+10FFFF
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuoteAsJson(c.in), c.out) << "input of " << c.in.size() << " bytes";
  }
}

TEST(JsonQuote, ValidUtf8ReadsBackUnchangedAsJson) {
  std::string everyCharacterKind;
  for (int byte = 0; byte < 0x80; ++byte) everyCharacterKind += static_cast<char>(byte);
  everyCharacterKind += "\xc2\x80\xc2\xa0\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf";
  const std::string quoted = QuoteAsJson(everyCharacterKind);
  EXPECT_EQ(quoted.find('\n'), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(quoted).get<std::string>(), everyCharacterKind);
}

}  // namespace
}  // namespace tr

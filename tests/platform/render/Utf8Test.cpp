/*
 * Checks decoding, encoding and backspacing of UTF-8, above all on malformed bytes. A
 * parameterised test compares decoded code points with expected lists, in which each invalid unit
 * becomes one replacement character. The encoding test feeds its output back through DecodeUtf8,
 * so the two directions are checked against each other. The backspace test edits strings in place
 * and applies the same idea of a unit to broken input.
 */
#include "platform/render/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tr {
namespace {

constexpr char32_t R = kReplacementCharacter;

// The name becomes part of the generated test's name, so it must be unique and made of letters and
// digits only.
struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u32string expected;
};

class Utf8Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, GivesCodePointsWithOneReplacementPerInvalidUnit) {
  EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().expected);
}

// Some literals are split because a hex escape swallows every hex digit after it: \x80 followed by
// b would be read as one number. In the Surrogate case, \xA0 may not follow \xED, so \xED is a
// unit by itself and the two bytes after it are strays: three replacements.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    testing::Values(DecodeCase{"Empty", "", U""}, DecodeCase{"Ascii", "Run!", U"Run!"},
                    DecodeCase{"TwoThreeFourBytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\x83", U"\u00E9\u20AC\U0001F3C3"},
                    DecodeCase{"LargestCodePoint", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
                    DecodeCase{"StrayContinuation",
                               "a\x80"
                               "b",
                               {U'a', R, U'b'}},
                    DecodeCase{"OverlongTwoByte", "\xC0\xAF", {R, R}},
                    DecodeCase{"OverlongThreeByte", "\xE0\x80\xAF", {R, R, R}},
                    DecodeCase{"Surrogate", "\xED\xA0\x80", {R, R, R}},
                    DecodeCase{"BeyondUnicode", "\xF4\x90\x80\x80", {R, R, R, R}},
                    DecodeCase{"NeverValidLeads", "\xF5\xFF\xFE", {R, R, R}},
                    // A sequence cut short is one unit; the byte that broke it starts the next one.
                    DecodeCase{"TruncatedAtEnd", "x\xE2\x82", {U'x', R}},
                    DecodeCase{"TruncatedBeforeAscii",
                               "\xE2\x82"
                               "A",
                               {R, U'A'}},
                    DecodeCase{"TruncatedBeforeLead", "\xF0\x9F\xC3\xA9", {R, U'\u00E9'}},
                    DecodeCase{"NulIsACharacter", std::string("a\0b", 3), {U'a', U'\0', U'b'}}),
    [](const testing::TestParamInfo<DecodeCase>& p) { return std::string(p.param.name); });

TEST(Utf8, AppendEncodesAndReplacesWhatCannotBeEncoded) {
  std::string out;
  for (const char32_t c : {U'A', U'\u00E9', U'\u20AC', U'\U0001F3C3'}) AppendUtf8(out, c);
  EXPECT_EQ(out, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\x83");
  EXPECT_EQ(DecodeUtf8(out), U"A\u00E9\u20AC\U0001F3C3");

  std::string bad;
  // A surrogate and the first value past U+10FFFF: each must append exactly one replacement
  // character, not nothing.
  AppendUtf8(bad, static_cast<char32_t>(0xD800));
  AppendUtf8(bad, static_cast<char32_t>(0x110000));
  EXPECT_EQ(DecodeUtf8(bad), (std::u32string{R, R}));
}

TEST(Utf8, BackspaceRemovesOneWholeCodePoint) {
  struct Case {
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {"", ""},
      {"ab", "a"},
      {"a\xC3\xA9", "a"},          // two-byte letter goes at once
      {"a\xF0\x9F\x8F\x83", "a"},  // and a four-byte one
      {"a\xE2\x82", "a"},          // a truncated tail is one unit
      {"a\x80\x80", "a\x80"},      // stray continuations go one by one
  };
  for (const Case& c : cases) {
    std::string text = c.before;
    PopLastCodePoint(text);
    EXPECT_EQ(text, c.after) << "from \"" << c.before << "\"";
  }
}

}  // namespace
}  // namespace tr

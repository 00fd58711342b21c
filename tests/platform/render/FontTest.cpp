/*
 * Checks font loading, text measuring and cutting text to a width. Loading and size rounding are
 * tested without a real font, while the remaining tests go through a fixture that loads one first.
 * Widths depend on the font file, so they are compared with other measurements of the same font
 * and not with fixed numbers.
 */
#include "platform/render/Font.h"

#include "platform/render/Utf8.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tr {
namespace {

class FontTest : public testing::Test {
 protected:
  void SetUp() override {
    // Skipping here, like a failed ASSERT below, keeps the test body from running, which is why
    // font() can dereference without checking.
    if (std::string(TR_FONT_FILE).empty()) GTEST_SKIP() << "DejaVu Sans was not found when configuring";
    std::string error;
    font_ = Font::Load(TR_FONT_FILE, error);
    ASSERT_TRUE(font_.has_value()) << error;
  }
  Font& font() { return *font_; }

 private:
  std::optional<Font> font_;
};

TEST(FontLoad, MissingFileNamesTheFile) {
  std::string error;
  EXPECT_FALSE(Font::Load("no/such/font.ttf", error).has_value());
  EXPECT_NE(error.find("no/such/font.ttf"), std::string::npos) << error;
}

TEST(FontLoad, BytesThatAreNoFontAreRefused) {
  std::string error;
  EXPECT_FALSE(Font::FromBytes(std::vector<std::uint8_t>(10, 0x41), "tiny.ttf", error).has_value());
  EXPECT_NE(error.find("tiny.ttf"), std::string::npos) << error;
  error.clear();
  // Long enough that a check of the length alone would let it through, unlike the ten bytes above;
  // the content has to be looked at.
  std::vector<std::uint8_t> text(4096, 'x');
  EXPECT_FALSE(Font::FromBytes(text, "notes.txt", error).has_value());
  EXPECT_NE(error.find("notes.txt"), std::string::npos) << error;
}

// Sizes are rounded and then held to 1 to 512: 23.6 gives 24, -5 gives 1 and 5000 gives 512. NaN
// needs care because every ordered comparison with it is false, so a simple range check can miss
// it.
TEST(FontLoad, PixelSizesRoundToWholePixelsInARange) {
  EXPECT_EQ(Font::RoundPixelSize(23.6f), 24);
  EXPECT_EQ(Font::RoundPixelSize(0.0f), 1);
  EXPECT_EQ(Font::RoundPixelSize(-5.0f), 1);
  EXPECT_EQ(Font::RoundPixelSize(std::nanf("")), 1);
  EXPECT_EQ(Font::RoundPixelSize(5000.0f), 512);
}

TEST_F(FontTest, MeasuresAdvancesWithKerningAndSkipsControls) {
  EXPECT_EQ(font().MeasureText("", 32.0f), 0.0f);
  const float a = font().MeasureText("A", 32.0f);
  const float v = font().MeasureText("V", 32.0f);
  EXPECT_GT(a, 0.0f);
  EXPECT_LT(font().MeasureText("AV", 32.0f), a + v) << "the pair A-V is kerned in DejaVu Sans";
  // Newline and tab add no width and start no new line, so the five characters measure as the
  // three letters.
  EXPECT_FLOAT_EQ(font().MeasureText("a\nb\tc", 32.0f), font().MeasureText("abc", 32.0f));
  // Twice the size, about twice the width (hinting-free, so only rounding differs).
  const float small = font().MeasureText("Tumble Run", 20.0f);
  EXPECT_NEAR(font().MeasureText("Tumble Run", 40.0f) / small, 2.0f, 0.02f);
}

TEST_F(FontTest, InvalidBytesMeasureAsTheReplacementGlyph) {
  const float replacement = font().MeasureText("\xEF\xBF\xBD", 32.0f);
  EXPECT_GT(replacement, 0.0f);
  EXPECT_FLOAT_EQ(font().MeasureText("\xFF", 32.0f), replacement);
  // The first two bytes of a three-byte character count as one replacement glyph, not one for each
  // byte.
  EXPECT_FLOAT_EQ(font().MeasureText("\xE2\x82", 32.0f), replacement);
}

TEST_F(FontTest, FitTextKeepsWhatFitsAndCutsTheRestWithAnEllipsis) {
  const std::string name = "Unstoppable Runner";
  const float full = font().MeasureText(name, 24.0f);
  // The room is the very number MeasureText returned, so the comparison must include equality and
  // both methods must add up widths alike.
  EXPECT_EQ(font().FitText(name, 24.0f, full), name) << "exactly as wide as the room fits";
  EXPECT_EQ(font().FitText(name, 24.0f, full + 50.0f), name);

  for (const float room : {full * 0.8f, full * 0.5f, full * 0.2f}) {
    const std::string cut = font().FitText(name, 24.0f, room);
    ASSERT_GE(cut.size(), 3u);
    // The ellipsis is one character but three bytes in UTF-8, hence the 3 here and in the prefix
    // comparison below.
    EXPECT_EQ(cut.substr(cut.size() - 3), "\xE2\x80\xA6") << cut;
    EXPECT_LE(font().MeasureText(cut, 24.0f), room) << cut;
    EXPECT_EQ(name.compare(0, cut.size() - 3, cut, 0, cut.size() - 3), 0) << "a start of the text: " << cut;
  }
}

TEST_F(FontTest, FitTextDropsTrailingSpacesAndNeverSplitsACharacter) {
  // Room for "Hello " plus the ellipsis: the space before the cut goes.
  const float room = font().MeasureText("Hello \xE2\x80\xA6", 24.0f) + 1.0f;
  // The room would hold "Hello " with its space and the ellipsis, so the shorter result shows that
  // the space is dropped on purpose and not for lack of width.
  EXPECT_EQ(font().FitText("Hello world", 24.0f, room), "Hello\xE2\x80\xA6");

  // Six letters of two bytes each: a cut after an odd number of bytes would leave a lone 0xC3,
  // which decodes to the replacement character. The loop tries many widths so that cuts fall at
  // different places.
  const std::string accents = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
  for (float width = 10.0f; width < font().MeasureText(accents, 24.0f); width += 3.0f) {
    const std::string cut = font().FitText(accents, 24.0f, width);
    for (const char32_t c : DecodeUtf8(cut)) {
      EXPECT_NE(c, kReplacementCharacter) << "cut inside a letter at " << width;
    }
  }
}

TEST_F(FontTest, FitTextGivesNothingWhenNotEvenTheEllipsisFits) {
  // The result is empty and not a lone ellipsis, so what FitText returns never exceeds the room; a
  // negative room is treated the same way.
  EXPECT_EQ(font().FitText("Runner", 24.0f, 2.0f), "");
  EXPECT_EQ(font().FitText("Runner", 24.0f, -1.0f), "");
}

TEST_F(FontTest, MetricsScaleWithSize) {
  const FontMetrics m = font().Metrics(40.0f);
  EXPECT_GT(m.ascent, m.capHeight);
  EXPECT_GT(m.capHeight, 0.0f);
  // Descent is negative because it is measured upwards from the baseline, so a line's height is
  // ascent minus descent.
  EXPECT_LT(m.descent, 0.0f);
  // Half the size doubled must match closely; rounding the smaller metric by half a pixel would
  // already be off by one here.
  EXPECT_NEAR(font().Metrics(20.0f).capHeight * 2.0f, m.capHeight, 0.01f);
}

}  // namespace
}  // namespace tr

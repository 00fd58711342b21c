/*
 * Checks where laid-out glyphs land, using a real font and the quads that LayoutText returns. Each
 * test builds a UiText with the Text helper, lays it out and mostly measures the result as an ink
 * box, with Ink joining the quads. The later tests look into the font's glyph atlas, which layouts
 * fill as they meet new glyphs. The fixture loads the font anew for each test, so no test sees
 * glyphs cached by another.
 */
#include "platform/render/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tr {
namespace {

class TextLayoutTest : public testing::Test {
 protected:
  void SetUp() override {
    // A skip here, like a failed assertion below, keeps the test body from running, so the tests
    // can dereference font_ without checking it.
    if (std::string(TR_FONT_FILE).empty()) GTEST_SKIP() << "DejaVu Sans was not found when configuring";
    std::string error;
    font_ = Font::Load(TR_FONT_FILE, error);
    ASSERT_TRUE(font_.has_value()) << error;
  }

  // Leaves vertical alignment and ellipsis at their defaults; the tests change those fields on the
  // returned value. The fixed size of 30 pixels matters to the raster cache test, which compares
  // it with 31.
  static UiText Text(std::string text, PixelRect rect, TextAlign align = TextAlign::Centre) {
    UiText ui;
    ui.text = std::move(text);
    ui.rect = rect;
    ui.pixelSize = 30.0f;
    ui.align = align;
    return ui;
  }

  // Starts inside out, so the first quad replaces all four sides. Without quads, left stays
  // greater than right.
  struct Extent {
    float left = 1e9f;
    float right = -1e9f;
    float top = 1e9f;
    float bottom = -1e9f;
  };
  static Extent Ink(const TextLayout& layout) {
    Extent e;
    for (const GlyphQuad& q : layout.quads) {
      e.left = std::min(e.left, q.min.x);
      e.right = std::max(e.right, q.max.x);
      e.top = std::min(e.top, q.min.y);
      e.bottom = std::max(e.bottom, q.max.y);
    }
    return e;
  }

  std::optional<Font> font_;
};

TEST_F(TextLayoutTest, AlignsTheLineInItsRect) {
  const PixelRect rect{100.0f, 50.0f, 300.0f, 60.0f};
  const Extent left = Ink(LayoutText(*font_, Text("HUMMH", rect, TextAlign::Left)));
  const Extent centre = Ink(LayoutText(*font_, Text("HUMMH", rect, TextAlign::Centre)));
  const Extent right = Ink(LayoutText(*font_, Text("HUMMH", rect, TextAlign::Right)));
  // Capital H has a small side bearing, so the ink sits a few pixels inside the pen.
  EXPECT_NEAR(left.left, rect.x, 5.0f);
  EXPECT_NEAR(right.right, rect.x + rect.width, 5.0f);
  // The centre is held to a tighter tolerance than the edges because the text starts and ends with
  // the same letter, so the bearings at its two ends largely cancel. Here the middle is 100 + 300
  // / 2 = 250.
  EXPECT_NEAR((centre.left + centre.right) * 0.5f, rect.x + rect.width * 0.5f, 1.5f);
  EXPECT_NEAR(centre.right - centre.left, left.right - left.left, 1.0f);
}

TEST_F(TextLayoutTest, CentresCapitalsVertically) {
  const PixelRect rect{0.0f, 200.0f, 400.0f, 90.0f};
  const Extent ink = Ink(LayoutText(*font_, Text("HELLO", rect)));
  EXPECT_NEAR((ink.top + ink.bottom) * 0.5f, rect.y + rect.height * 0.5f, 1.5f);

  UiText top = Text("H", rect);
  top.verticalAlign = TextVerticalAlign::Top;
  EXPECT_GE(Ink(LayoutText(*font_, top)).top, rect.y);
  UiText bottom = Text("H", rect);
  bottom.verticalAlign = TextVerticalAlign::Bottom;
  EXPECT_LE(Ink(LayoutText(*font_, bottom)).bottom, rect.y + rect.height);
}

TEST_F(TextLayoutTest, EllipsisKeepsTheInkInsideTheRect) {
  const PixelRect rect{20.0f, 0.0f, 150.0f, 40.0f};
  const TextLayout cut = LayoutText(*font_, Text("A much too long player name", rect, TextAlign::Left));
  // The ellipsis is one character but three bytes in UTF-8, hence the last three bytes of the
  // shown text.
  EXPECT_EQ(cut.shown.substr(cut.shown.size() - 3), "\xE2\x80\xA6");
  EXPECT_LE(cut.width, rect.width);
  const Extent ink = Ink(cut);
  EXPECT_GE(ink.left, rect.x - 1.0f);
  EXPECT_LE(ink.right, rect.x + rect.width + 1.0f);

  UiText overflow = Text("A much too long player name", rect, TextAlign::Left);
  // With the ellipsis off, the text is neither shortened nor clipped, so its ink runs past the
  // right edge at 20 + 150 = 170.
  overflow.ellipsis = false;
  const TextLayout whole = LayoutText(*font_, overflow);
  EXPECT_EQ(whole.shown, overflow.text);
  EXPECT_GT(Ink(whole).right, rect.x + rect.width);
}

TEST_F(TextLayoutTest, QuadsPointAtInkInTheAtlasAndSpacesHaveNone) {
  const TextLayout layout = LayoutText(*font_, Text("a b", {0.0f, 0.0f, 200.0f, 40.0f}));
  ASSERT_EQ(layout.quads.size(), 2u);
  const GlyphAtlas& atlas = font_->Atlas();
  for (const GlyphQuad& q : layout.quads) {
    EXPECT_EQ(q.max - q.min, glm::vec2(q.texelMax - q.texelMin)) << "drawn 1:1";
    int covered = 0;
    for (int y = q.texelMin.y; y < q.texelMax.y; ++y) {
      for (int x = q.texelMin.x; x < q.texelMax.x; ++x) {
        // The atlas is row by row with one coverage value per texel, so y * width + x finds the
        // texel. Only those more than about half covered are counted, which rules out a quad aimed
        // at an empty area.
        covered += atlas.Pixels()[static_cast<std::size_t>(y * atlas.width() + x)] > 128 ? 1 : 0;
      }
    }
    EXPECT_GT(covered, 10);
  }
}

TEST_F(TextLayoutTest, SameGlyphAndSizeIsRasterisedOnce) {
  LayoutText(*font_, Text("Run", {0.0f, 0.0f, 200.0f, 40.0f}));
  const std::uint32_t version = font_->Atlas().Version();
  // The same three letters in another order and at another place: neither may add a bitmap, so the
  // version must stay as it was.
  LayoutText(*font_, Text("nuR", {50.0f, 10.0f, 200.0f, 40.0f}));
  EXPECT_EQ(font_->Atlas().Version(), version);
  UiText bigger = Text("Run", {0.0f, 0.0f, 200.0f, 40.0f});
  bigger.pixelSize = 31.0f;
  LayoutText(*font_, bigger);
  EXPECT_NE(font_->Atlas().Version(), version) << "each pixel size has its own bitmaps";
}

}  // namespace
}  // namespace tr

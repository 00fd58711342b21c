#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiSceneFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayout.h"

namespace tr {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

Rect Scaled(Rect r, float s) { return {r.x * s, r.y * s, r.width * s, r.height * s}; }

class LayoutTest : public UiSceneFixture {
 protected:
  void SetUp() override { Load("scenes/layout.json"); }
  Rect RectOf(const std::string& name) { return LayoutFrameOf(Object(name)).ScreenRect(); }
};

// At the reference size one reference unit is one pixel; y runs down from the top of the window while
// anchors and positions count upwards from the bottom of the parent.
const std::vector<std::pair<std::string, Rect>> kReferenceRects = {
    {"Canvas", {0, 0, 540, 960}},
    {"Panel", {20, 50, 500, 860}},        // stretched with 20 / 50 unit margins
    {"Corner", {430, 10, 100, 50}},       // top-right anchor and pivot, pulled in by 10
    {"Scaled", {20, 910, 200, 20}},       // 100×40 scaled (2, 0.5) around its bottom-left pivot
    {"ScaledFill", {20, 910, 200, 20}},   // a stretched child takes the parent's scale with it
    {"ScaledDot", {210, 917.5f, 20, 5}},  // the parent's right-middle point, 10×10 scaled like the parent
    {"Bar", {70, 260, 400, 40}},
    {"Inner", {0, 0, 540, 960}},  // its parent has no layout rect: relative to the canvas
};

TEST_F(LayoutTest, AnchorsPivotAndScaleGiveTheseRectsAtReferenceAndDoubleSize) {
  for (const float scale : {1.0f, 2.0f}) {
    ui->SetWindowSize(static_cast<int>(540 * scale), static_cast<int>(960 * scale));
    for (const auto& [name, rect] : kReferenceRects) {
      ExpectRect(RectOf(name), Scaled(rect, scale), name + " at scale " + std::to_string(scale));
    }
  }
  EXPECT_FLOAT_EQ(Get<Canvas>("Canvas").ScaleFactor(), 2.0f);
  ExpectRect(Get<RectLayout>("Corner").ScreenRect(), {860, 20, 200, 100}, "RectLayout::ScreenRect");
}

TEST_F(LayoutTest, AnotherWindowShapeKeepsTheWholeReferenceAreaCentred) {
  ui->SetWindowSize(1080, 1080);  // scale min(2, 1.125); the 607.5 px wide canvas is centred
  const Canvas& canvas = Get<Canvas>("Canvas");
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.125f);
  ExpectRect(canvas.ScreenRect(), {236.25f, 0, 607.5f, 1080}, "canvas");
  ExpectRect(RectOf("Panel"), {258.75f, 56.25f, 562.5f, 967.5f}, "Panel");
  ExpectRect(RectOf("Corner"), {720, 11.25f, 112.5f, 56.25f}, "Corner");
  ExpectRect(RectOf("Inner"), {236.25f, 0, 607.5f, 1080}, "Inner");
}

TEST_F(LayoutTest, AMarkerAnchoredAtAPointOfItsParentSitsOnThatPointAndMapsBack) {
  RectLayout& marker = Get<RectLayout>("Marker");
  const RectLayout& bar = Get<RectLayout>("Bar");
  const std::vector<glm::vec2> points = {{0, 0}, {1, 1}, {0.25f, 0.5f}, {0.8f, 0.1f}, {1, 0}};
  for (const glm::ivec2 window : {glm::ivec2(540, 960), glm::ivec2(1080, 1920), glm::ivec2(900, 1000)}) {
    ui->SetWindowSize(window.x, window.y);
    for (const glm::vec2 p : points) {
      marker.SetAnchors(p, p);
      const glm::vec2 expected = bar.ScreenRect().PointAt(p);
      const glm::vec2 centre = marker.ScreenRect().center();
      EXPECT_NEAR(centre.x, expected.x, 1e-3f) << p.x << "," << p.y << " in " << window.x << "x" << window.y;
      EXPECT_NEAR(centre.y, expected.y, 1e-3f) << p.x << "," << p.y << " in " << window.x << "x" << window.y;
      const glm::vec2 back = marker.ScreenToAnchor(expected);
      EXPECT_NEAR(back.x, p.x, 1e-5f);
      EXPECT_NEAR(back.y, p.y, 1e-5f);
    }
  }
  // Inverting through a scaled parent: the dot sits at its parent's right-middle anchor.
  const glm::vec2 dotAnchor = Get<RectLayout>("ScaledDot").ScreenToAnchor(RectOf("ScaledDot").center());
  EXPECT_NEAR(dotAnchor.x, 1.0f, 1e-5f);
  EXPECT_NEAR(dotAnchor.y, 0.5f, 1e-5f);
}

TEST_F(LayoutTest, DrawListFollowsCanvasOrderThenHierarchyAndCarriesFillAndFontScale) {
  ui->SetWindowSize(1080, 1920);
  std::vector<std::string> order;
  for (const UiDrawItem& item : ui->DrawList()) order.push_back(item.component->object().name());
  // "Behind" is later in the file but sorts first; "Hidden" is inactive.
  EXPECT_EQ(order, (std::vector<std::string>{"Sky", "Panel", "ScaledDot", "Bar", "Inner"}));

  const std::vector<UiDrawItem> items = ui->DrawList();
  const UiDrawItem& bar = items[3];
  ASSERT_TRUE(bar.image);
  EXPECT_TRUE(bar.image->filled);
  EXPECT_FLOAT_EQ(bar.image->VisibleFill(), 0.25f);
  ASSERT_TRUE(bar.image->sprite);
  EXPECT_EQ(bar.image->sprite->shape, SpriteShape::RoundedRect);
  ExpectRect(bar.rect, {140, 520, 800, 80}, "bar item");
  ASSERT_TRUE(items[2].text);
  EXPECT_FLOAT_EQ(items[2].pixelsPerUnit, 1.0f) << "canvas scale 2 times the parent's y scale 0.5";
  EXPECT_FLOAT_EQ(items[4].pixelsPerUnit, 2.0f);
  EXPECT_EQ(items[4].text->alignment, TextAlignment::Left);
  EXPECT_EQ(items[0].canvas, &Get<Canvas>("Behind"));

  Object("Hidden").SetActive(true);
  EXPECT_EQ(ui->DrawList().back().component->object().name(), "Hidden");
  Get<Canvas>("Canvas").SetEnabled(false);
  EXPECT_EQ(ui->DrawList().size(), 1u) << "a disabled canvas draws nothing";
}

}  // namespace
}  // namespace tr

// The level bar: current and next level, one splitter mark per win needed, the share already won.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/UIProgressBar.h"
#include "ui/WholeGameFixture.h"

namespace tr {
namespace {

struct BarCase {
  std::optional<int> level;      // "playerLevel"; nullopt: never saved
  std::optional<int> completed;  // "levelsCompleted"
  bool useSplitters;
  std::string current, next;
  std::size_t splitters;
  float fill;
};

// Test names come from these (the default printer dumps the bytes, padding included).
void PrintTo(const BarCase& c, std::ostream* out) {
  const auto Saved = [](const std::optional<int>& value) {
    return value ? std::to_string(*value) : std::string("unset");
  };
  *out << "level " << Saved(c.level) << ", wins " << Saved(c.completed) << (c.useSplitters ? "" : ", no marks");
}

class LevelBar : public WholeGameFixture, public ::testing::WithParamInterface<BarCase> {};

TEST_P(LevelBar, ShowsTheSavedProgress) {
  const BarCase& c = GetParam();
  if (c.level) prefs().SetInt("playerLevel", *c.level);
  if (c.completed) prefs().SetInt("levelsCompleted", *c.completed);
  SceneObject* root =
      SpawnJson({{"name", "Interface"},
                 {"components", Json::array({{{"type", "Canvas"}}})},
                 {"children", Json::array({{{"template", "templates/ui/level_bar.json"},
                                            {"set", {{"UIProgressBar.useSplitters", c.useSplitters}}}}})}});
  ASSERT_NE(root, nullptr);
  const UIProgressBar* bar = root->GetComponentInChildren<UIProgressBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->currentLevelText->text, c.current);
  EXPECT_EQ(bar->nextLevelText->text, c.next);
  EXPECT_EQ(bar->fillImage->object().transform().children().size(), c.splitters);
  EXPECT_FLOAT_EQ(bar->fillImage->fillAmount, c.fill);
  // The marks cut the bar into one share per win needed: mark i where win i + 1 fills it to. The last
  // share ends at the bar's rounded end, so its mark is not shown.
  const std::vector<Transform*>& marks = bar->fillImage->object().transform().children();
  for (std::size_t i = 0; i < marks.size(); ++i) {
    SCOPED_TRACE("mark " + std::to_string(i));
    const RectLayout* rect = marks[i]->object().GetComponent<RectLayout>();
    ASSERT_NE(rect, nullptr);
    const float x = static_cast<float>(i + 1) / static_cast<float>(c.splitters);
    EXPECT_FLOAT_EQ(rect->anchorMin.x, x);
    EXPECT_FLOAT_EQ(rect->anchorMax.x, x);
    EXPECT_EQ(marks[i]->object().activeSelf(), i + 1 < marks.size());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LevelBar,
    ::testing::Values(BarCase{std::nullopt, std::nullopt, true, "1", "2", 1, 0.0f},
                      BarCase{5, 2, true, "5", "6", 3, 2.0f / 3.0f}, BarCase{2, 1, true, "2", "3", 2, 0.5f},
                      BarCase{10, 0, true, "10", "11", 6, 0.0f}, BarCase{5, 2, false, "5", "6", 0, 2.0f / 3.0f},
                      // Values the store accepts beyond what play reaches.
                      BarCase{2147483647, 0, true, "2147483647", "2147483647", 0, 0.0f},
                      BarCase{3, 7, true, "3", "4", 2, 1.0f}, BarCase{3, -4, true, "3", "4", 2, 0.0f},
                      BarCase{78, 39, true, "78", "79", 40, 39.0f / 40.0f}, BarCase{80, 0, true, "80", "81", 0, 0.0f},
                      BarCase{-5, 1, true, "-5", "-4", 0, 0.0f}));

using MenuLevelBar = WholeGameFixture;

TEST_F(MenuLevelBar, IsBuiltOnceAndDoesNotFollowLaterChanges) {
  prefs().SetInt("playerLevel", 3);
  LoadScene(0);
  Frames(1);
  const UIProgressBar* bar = world().FindComponentOfType<UIProgressBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->currentLevelText->text, "3");
  prefs().SetInt("playerLevel", 4);
  Frames(3);
  EXPECT_EQ(bar->currentLevelText->text, "3");
  EXPECT_EQ(bar->fillImage->object().transform().children().size(), 2u);
}

}  // namespace
}  // namespace tr

// The progress strip of a race: one marker per runner, each on its own row, in its runner's skin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/RectLayout.h"
#include "platform/ui/UiImage.h"
#include "runners/CharacterController.h"
#include "runners/CharacterSkin.h"
#include "ui/Tracker.h"
#include "ui/UIManager.h"
#include "ui/WholeGameFixture.h"

namespace tr {
namespace {

class TrackerScene : public WholeGameFixture {
 protected:
  // The markers under the strip, in the order they were spawned.
  std::vector<Tracker*> Markers() {
    std::vector<Tracker*> out;
    SceneObject* strip = UIManager::instance ? UIManager::instance->HUDPanel.get() : nullptr;
    if (!strip) return out;
    for (Transform* child : strip->transform().children()) {
      if (Tracker* t = child->object().GetComponent<Tracker>()) out.push_back(t);
    }
    return out;
  }
};

TEST_F(TrackerScene, OneRowPerRunnerInSpawnOrderThePlayersMarkerLarger) {
  LoadScene(1);
  Frames(2);
  ASSERT_NE(match(), nullptr);
  const std::vector<Tracker*> markers = Markers();
  ASSERT_EQ(markers.size(), 5u);
  ASSERT_EQ(match()->players.size(), 5u);
  const float rows[] = {0.3f, 0.45f, 0.6f, 0.75f, 0.9f};  // spread so that all five stay on the strip
  for (std::size_t i = 0; i < markers.size(); ++i) {
    SCOPED_TRACE(i);
    const Tracker& t = *markers[i];
    EXPECT_FLOAT_EQ(t.minAnchor.y, rows[i]);
    EXPECT_FLOAT_EQ(t.maxAnchor.y, rows[i]);
    ASSERT_NE(t.runner.get(), nullptr);
    EXPECT_EQ(&t.runner->object(), match()->players[i].get()) << "markers follow the runners in spawn order";
    const float scale = i == 0 ? 1.3f : 1.0f;
    EXPECT_FLOAT_EQ(t.markerRect->transform().localScale().x, scale);
    EXPECT_FLOAT_EQ(t.markerRect->transform().localScale().y, scale);
    // The marker wears its runner's skin: icon and signature colour, alpha included.
    const CharacterSkin* skin = t.runner->object().GetComponent<CharacterSkin>();
    ASSERT_TRUE(skin && skin->skin);
    EXPECT_EQ(t.image->sprite, skin->skin->icon);
    EXPECT_EQ(t.image->color, skin->skin->skinMaterial->GetColor("_ColorHigh"));
  }
  EXPECT_TRUE(match()->players[0]->CompareTag("Player"));
}

TEST_F(TrackerScene, MarkerSlidesWithItsRunnersShareOfThePath) {
  LoadScene(1);
  Frames(2);
  std::vector<Tracker*> markers = Markers();
  ASSERT_FALSE(markers.empty());
  RectLayout& rect = *markers[0]->markerRect;
  EXPECT_FLOAT_EQ(rect.anchorMin.x, 0.0f) << "at the start of its path the marker sits on the strip's left edge";
  Simulate(3.1f);
  TouchDown();
  Simulate(2.0f);
  CharacterController* player = Player();
  ASSERT_NE(player, nullptr);
  const float share = player->GetCurrentPosNormilized();
  EXPECT_GT(share, 0.0f);
  EXPECT_FLOAT_EQ(rect.anchorMin.x, share);
  EXPECT_FLOAT_EQ(rect.anchorMax.x, share);
  EXPECT_FLOAT_EQ(rect.anchorMin.y, 0.3f);
  EXPECT_EQ(rect.anchoredPosition, glm::vec2(0.0f));
}

// A race of n runners (n lanes): 0.3 apart while all fit, else spread from 0.3 to 0.9; never above the strip.
TEST_F(TrackerScene, EveryRowLiesOnTheStripForUpToEightRunners) {
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(std::to_string(n) + " runners");
    UseAssets(TR_ASSETS_DIR);
    Json children = Json::array();
    for (int i = 0; i < n; ++i) {
      const float x = 1.5f * static_cast<float>(i);
      children.push_back(
          {{"name", "Lane " + std::to_string(i + 1)},
           {"components",
            Json::array({{{"type", "Path"}, {"points", Json::array({{x, 0, 0}, {x, 0, 60}})}, {"tension", 0}}})}});
    }
    children.push_back({{"name", "Game Manager"},
                        {"components", Json::array({{{"type", "GameManager"},
                                                     {"playerTemplate", "templates/runners/player.json"},
                                                     {"enemyTemplate", "templates/runners/enemy.json"},
                                                     {"soundManager", "templates/sound_manager.json"},
                                                     {"levelType", "Race"}}})}});
    children.push_back({{"template", "templates/ui/level_hud.json"}, {"name", "Level Interface"}});
    ASSERT_NE(SpawnJson({{"name", "Race"}, {"children", children}}), nullptr);
    Frames(2);
    const std::vector<Tracker*> markers = Markers();
    ASSERT_EQ(markers.size(), static_cast<std::size_t>(n));
    const float step = n <= 3 ? 0.3f : 0.6f / static_cast<float>(n - 1);
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(markers[static_cast<std::size_t>(i)]->minAnchor.y, 0.3f + step * static_cast<float>(i), 1e-5f)
          << "marker " << i;
      EXPECT_LE(markers[static_cast<std::size_t>(i)]->minAnchor.y, 0.9f + 1e-5f);
    }
  }
}

// The paths run on past the finish line: a runner that crossed it stands at the strip's right end, the one
// left on the track where it is.
TEST_F(TrackerScene, FinishedRunnersReachTheRightEnd) {
  LoadScene(1);
  Frames(2);
  Simulate(3.1f);
  ASSERT_EQ(match()->gameState, GameState::Gameplay);
  std::vector<SceneObject*> runners;
  for (const Ref<SceneObject>& r : match()->players) runners.push_back(r.get());
  for (std::size_t i = 0; i + 1 < runners.size(); ++i) match()->PlayerArrived(*runners[i]);
  Frames(1);
  const std::vector<Tracker*> markers = Markers();
  ASSERT_EQ(markers.size(), runners.size());
  for (std::size_t i = 0; i < markers.size(); ++i) {
    const float x = markers[i]->markerRect->anchorMin.x;
    if (i + 1 < markers.size()) {
      EXPECT_FLOAT_EQ(x, 1.0f) << "marker " << i;
    } else {
      EXPECT_FLOAT_EQ(x, markers[i]->runner->GetCurrentPosNormilized()) << "the runner left on the track";
      EXPECT_LT(x, 1.0f);
    }
  }
}

TEST_F(TrackerScene, BonusLevelHasNoMarkers) {
  LoadScene(7);  // the first bonus level
  Frames(2);
  std::vector<Tracker*> all;
  world().FindComponentsOfType(all);
  EXPECT_TRUE(all.empty());
}

}  // namespace
}  // namespace tr

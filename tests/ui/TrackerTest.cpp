// The progress strip of a race: one marker per runner, each on its own row, in its runner's skin.
#include <gtest/gtest.h>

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
  const float rows[] = {0.3f, 0.6f, 0.9f, 1.2f, 1.5f};  // the fourth and fifth lie above the strip's top edge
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

TEST_F(TrackerScene, BonusLevelHasNoMarkers) {
  LoadScene(7);  // the first bonus level
  Frames(2);
  std::vector<Tracker*> all;
  world().FindComponentsOfType(all);
  EXPECT_TRUE(all.empty());
}

}  // namespace
}  // namespace tr

// The game answers the player by ear (and a button by its shape too): its own music in the menu, the races and the
// bonus levels, footsteps under the player's runner, falls quieter far from the camera, a click under every finger on a
// button, and a refused purchase that shakes its price and says no.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiSystem.h"
#include "progress/SavedProgress.h"
#include "runners/CharacterController.h"
#include "runners/FallImpact.h"
#include "runners/Footsteps.h"
#include "shop/PurchaseRefusal.h"
#include "shop/SkinShop.h"
#include "ui/WholeGameFixture.h"

namespace tr {
namespace {

class Feedback : public WholeGameFixture {
 protected:
  // Names the looping clips in the order they were played. Without an audio service or a headless
  // backend the list is empty, so a comparison fails instead of dereferencing null.
  std::vector<std::string> Loops() {
    std::vector<std::string> out;
    const AudioSystem* audio = world().service<AudioSystem>();
    const HeadlessAudioBackend* rec = audio ? audio->engine().Headless() : nullptr;
    if (rec) {
      for (const PlayedSound& s : rec->played()) {
        if (s.loop) out.push_back(s.clip);
      }
    }
    return out;
  }
};

struct MusicCase {
  int scene;
  const char* music;
};

TEST_F(Feedback, MenuRacesAndBonusLevelsEachHaveTheirMusic) {
  for (const MusicCase c : {MusicCase{0, "music_menu"}, MusicCase{1, "music"}, MusicCase{6, "music"},
                            MusicCase{7, "music_bonus"}, MusicCase{8, "music_bonus"}}) {
    // Cleared before the load, so a loop started by the previous scene is not counted for this
    // one. The comparison with a one-element list then fails on missing music as well as on a
    // second loop.
    ClearPlayed();
    LoadScene(c.scene);
    Frames(2);
    EXPECT_EQ(Loops(), std::vector<std::string>{c.music}) << "scene " << c.scene;
  }
}

TEST_F(Feedback, ThePlayersRunnerStepsWhileItRunsAndOnlyThen) {
  prefs().SetInt(keys::kRaceHintShown, 1);
  LoadScene(1);
  Simulate(3.5f);
  const Footsteps* steps = Player()->object().GetComponent<Footsteps>();
  ASSERT_NE(steps, nullptr);
  EXPECT_EQ(steps->steps(), 0) << "standing at the start";
  TouchDown();
  Simulate(1.5f);
  const int running = steps->steps();
  EXPECT_GE(running, 4);
  // Ties the counter to what is heard: every counted step must have played exactly one of the two
  // clips. Taking turns, five steps split three and two, hence a difference of at most 1.
  EXPECT_EQ(TimesPlayed("step_left") + TimesPlayed("step_right"), running);
  EXPECT_LE(std::abs(TimesPlayed("step_left") - TimesPlayed("step_right")), 1) << "left and right by turns";
  TouchUp();
  Simulate(1.0f);
  // The first second after the finger lifts is for slowing down and may still add steps, so the
  // count is taken after it and only the next second must add none.
  const int stopped = steps->steps();
  Simulate(1.0f);
  EXPECT_EQ(steps->steps(), stopped) << "no steps while standing";
}

// Up to 7 the gain is full, beyond that it is 7 / distance: 14 gives 0.5 and 28 gives 0.25. At 500
// that would be 0.014, so the floor of 0.08 applies.
TEST(FallVolume, FullNearbyFallingOffWithDistanceToAFloor) {
  struct Case {
    float distance;
    float gain;
  };
  for (const Case c :
       {Case{0.0f, 1.0f}, Case{7.0f, 1.0f}, Case{14.0f, 0.5f}, Case{28.0f, 0.25f}, Case{500.0f, 0.08f}}) {
    EXPECT_NEAR(FallImpact::DistanceGain(c.distance, 7.0f, 0.08f), c.gain, 1e-5f) << c.distance;
  }
}

TEST_F(Feedback, AFarRunnersFallSoundsQuieterThanThePlayers) {
  prefs().SetInt(keys::kRaceHintShown, 1);
  LoadScene(1);
  Simulate(3.5f);
  std::vector<CharacterController*> enemies;
  for (const Ref<SceneObject>& r : match()->players) {
    // An entry can be an empty reference, so it is tested before its tag is read.
    if (r && !r->CompareTag("Player")) enemies.push_back(r->GetComponent<CharacterController>());
  }
  ASSERT_FALSE(enemies.empty());
  CharacterController& far = *enemies.front();
  // Only the travelled distance is changed, not the runner's position, and the frames after it let
  // the volume follow. No fall is needed, since the test reads the volume on the source. With the
  // numbers of the test above, a distance of 40 would give 7 / 40 = 0.175, within the bounds
  // checked below.
  far.distanceTravelled = Player()->distanceTravelled + 40.0f;
  Frames(3);
  const float playerVolume = Player()->object().GetComponent<AudioSource>()->volume;
  const float farVolume = far.object().GetComponent<AudioSource>()->volume;
  EXPECT_FLOAT_EQ(playerVolume, 1.0f);
  EXPECT_LT(farVolume, 0.3f);
  EXPECT_GT(farVolume, 0.0f) << "still heard";
}

TEST_F(Feedback, AFingerOnAButtonClicksSquashesItAndItSpringsBack) {
  LoadScene(0);
  Frames(2);
  ClearPlayed();
  const Transform& button = Find("Skin Right Button")->transform();
  const RectLayout* layout = ComponentOn<RectLayout>("Skin Right Button");
  const Rect r = layout->ScreenRect();
  const glm::vec2 at(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  UiSystem* ui = world().service<UiSystem>();
  // Goes through the UI system rather than Button::Click(), so landing and lifting can be checked
  // apart. The click count is 1 while the finger is down and still 1 at the end, so lifting adds
  // no second sound.
  ui->PointerDown(at);
  Frames(2);
  EXPECT_EQ(TimesPlayed("click"), 1) << "as the finger lands";
  EXPECT_LT(button.localScale().y, 0.95f) << "squashed while held";
  EXPECT_GT(button.localScale().x, 1.0f);
  ui->PointerUp(at);
  Frames(6);
  EXPECT_NE(button.localScale().y, 1.0f) << "springing back";
  Simulate(0.5f);
  // Compared exactly, so the spring has to finish by setting the scale to 1, not merely come close
  // to it.
  EXPECT_EQ(button.localScale(), glm::vec3(1.0f)) << "at rest";
  EXPECT_EQ(TimesPlayed("click"), 1);
}

TEST_F(Feedback, ARefusedPurchaseShakesThePriceAndSaysNo) {
  prefs().SetInt(keys::kCoins, 10);
  LoadScene(0);
  Frames(2);
  ASSERT_TRUE(Press("Skin Right Button"));
  ClearPlayed();
  UISkinHolder& slot = *world().FindComponentOfType<SkinShopManager>()->skinHolders[1];
  PurchaseRefusal* refusal = slot.object().GetComponent<PurchaseRefusal>();
  ASSERT_NE(refusal, nullptr);
  // Taken before the click, because the shake moves this same anchoredPosition and a later reading
  // could catch it off its place.
  const glm::vec2 rest = slot.skinCost->object().GetComponent<RectLayout>()->anchoredPosition;
  // Click() returns true although nothing is bought: it tells that the button took the click, not
  // that the purchase went through.
  ASSERT_TRUE(slot.skinLock->GetComponent<Button>()->Click());
  EXPECT_EQ(refusal->refusals(), 1);
  EXPECT_EQ(TimesPlayed("refused"), 1);
  Frames(5);
  EXPECT_NE(slot.skinCost->object().GetComponent<RectLayout>()->anchoredPosition, rest) << "shaking";
  Simulate(0.6f);
  EXPECT_EQ(slot.skinCost->object().GetComponent<RectLayout>()->anchoredPosition, rest) << "back in place";
  EXPECT_EQ(prefs().GetInt(keys::kCoins, 0), 10) << "nothing bought";

  prefs().SetInt(keys::kCoins, 5000);
  // Forgets the played sounds but not the refusal counter, which is why refusals() is still
  // expected to be 1 below while "refused" is expected 0 times.
  ClearPlayed();
  ASSERT_TRUE(slot.skinLock->GetComponent<Button>()->Click());
  EXPECT_EQ(refusal->refusals(), 1) << "an affordable skin is bought, not refused";
  EXPECT_EQ(TimesPlayed("refused"), 0);
  EXPECT_EQ(TimesPlayed("buy"), 1);
}

}  // namespace
}  // namespace tr

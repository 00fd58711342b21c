// Sound switches of the menu (saved state, tint and mixer level) and the animation-event sounds.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "audio/SoundManager.h"
#include "platform/audio/AudioAssets.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiImage.h"
#include "ui/UICoinsDisplay.h"
#include "ui/UISettings.h"
#include "ui/WholeGameFixture.h"

namespace tr {
namespace {

// A decibel level L scales amplitude by 10^(L/20), so 0 dB leaves a channel unchanged and -80 dB
// cuts it to 0.0001 of its amplitude, which is practically silent.
constexpr float kOn = 0.0f;     // dB
constexpr float kOff = -80.0f;  // dB

class SoundSwitches : public WholeGameFixture {
 protected:
  // The ASSERT only leaves this helper, not the calling test. A caller goes on after a failure
  // here, and its next Mixer call would then go through a null instance.
  void OpenMenu() {
    LoadScene(0);
    Frames(1);
    ASSERT_NE(SoundManager::instance.get(), nullptr);
  }
  UISettings& Switch(const std::string& name) { return *ComponentOn<UISettings>(name); }
  // Reads the level through the live SoundManager, so a scene that creates one must be loaded
  // first. The name check is an EXPECT because ASSERT cannot be used in a function that returns a
  // value.
  float Mixer(const std::string& parameter) {
    const AudioMixerFile& mixer = *SoundManager::instance->mainMixer;
    EXPECT_TRUE(mixer.HasParameter(parameter)) << "the switch's name is a mixer parameter";
    return mixer.GetFloat(parameter);
  }
};

struct SavedCase {
  // nullopt leaves the key out of the store altogether, which is a different case from a stored 0.
  std::optional<int> saved;  // the effects switch's key
  bool on;
  // Names the case in the test list by its value, not by its bytes.
  friend void PrintTo(const SavedCase& c, std::ostream* out) {
    *out << (c.saved ? "saved " + std::to_string(*c.saved) : std::string("never saved"));
  }
};

class SavedSwitch : public SoundSwitches, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedSwitch, StartsInTheSavedState) {
  // The value has to be in the store before the menu loads, because the test checks the state the
  // switch starts in and never presses it.
  if (GetParam().saved) prefs().SetInt("sfxVolume", *GetParam().saved);
  OpenMenu();
  UISettings& effects = Switch("Effects Switch");
  EXPECT_EQ(effects.settingName, "sfxVolume");
  EXPECT_EQ(effects.isActive, GetParam().on);
  EXPECT_EQ(effects.targetImage->color, GetParam().on ? effects.activeColor : effects.inactiveColor);
  EXPECT_FLOAT_EQ(Mixer("sfxVolume"), GetParam().on ? kOn : kOff);
  // The other switch has its own key and parameter.
  EXPECT_TRUE(Switch("Music Switch").isActive);
  EXPECT_FLOAT_EQ(Mixer("musicVolume"), kOn);
}

// On only when the stored value is exactly 1; never pressed counts as on.
INSTANTIATE_TEST_SUITE_P(Store, SavedSwitch,
                         ::testing::Values(SavedCase{std::nullopt, true}, SavedCase{1, true}, SavedCase{0, false},
                                           SavedCase{2, false}, SavedCase{-1, false}));

TEST_F(SoundSwitches, EachPressTogglesSavesAndSetsTheMixer) {
  OpenMenu();
  UISettings& music = Switch("Music Switch");
  ASSERT_TRUE(Press("Music Switch"));
  EXPECT_FALSE(music.isActive);
  // The fallback of -1 is a value the switch does not write here, so a missing key cannot pass for
  // a saved 0.
  EXPECT_EQ(prefs().GetInt("musicVolume", -1), 0);
  EXPECT_FLOAT_EQ(Mixer("musicVolume"), kOff);
  EXPECT_EQ(music.targetImage->color, music.inactiveColor);
  EXPECT_FLOAT_EQ(Mixer("sfxVolume"), kOn);
  // Getting the fallback back shows that pressing one switch creates no entry for the other.
  EXPECT_EQ(prefs().GetInt("sfxVolume", -1), -1);
  ASSERT_TRUE(Press("Music Switch"));
  EXPECT_TRUE(music.isActive);
  EXPECT_EQ(prefs().GetInt("musicVolume", -1), 1);
  EXPECT_FLOAT_EQ(Mixer("musicVolume"), kOn);
  EXPECT_EQ(music.targetImage->color, music.activeColor);
}

TEST_F(SoundSwitches, ASavedOffSwitchSilencesItsChannelInTheNextScene) {
  prefs().SetInt("musicVolume", 0);
  OpenMenu();
  EXPECT_FLOAT_EQ(Mixer("musicVolume"), kOff);
  ASSERT_TRUE(Press("Start Button"));
  ASSERT_TRUE(WaitForSceneChange());
  Frames(1);
  EXPECT_FLOAT_EQ(Mixer("musicVolume"), kOff) << "the mixer keeps its level across scenes";
}

// A game started straight in a level (no menu, so no switch) still honours the saved switches; a key never
// saved leaves the mixer's own level.
TEST_F(SoundSwitches, SavedSwitchesApplyInALevelStartedWithoutTheMenu) {
  struct Case {
    int scene;
    std::optional<int> music, effects;
    float musicDb, effectsDb;
  };
  // In the last case music is 1 and stays at 0 dB, while effects is 2, which is not exactly 1, and
  // so drops to -80 dB.
  for (const Case& c : {Case{1, 0, 0, kOff, kOff}, Case{7, 0, std::nullopt, kOff, kOn}, Case{3, 1, 2, kOn, kOff}}) {
    SCOPED_TRACE("scene " + std::to_string(c.scene));
    // Each case needs an empty store: the second never saves the effects key, and the 0 left by
    // the first would silence it.
    prefs() = PrefsStore::InMemory();
    if (c.music) prefs().SetInt("musicVolume", *c.music);
    if (c.effects) prefs().SetInt("sfxVolume", *c.effects);
    // Without this the -80 dB set by the first case could carry over to the second, which expects
    // the effects channel at 0 dB.
    UseAssets(TR_ASSETS_DIR);  // a fresh game: the mixer at its own levels
    LoadScene(c.scene);
    Frames(1);
    ASSERT_NE(SoundManager::instance.get(), nullptr);
    EXPECT_FLOAT_EQ(Mixer("musicVolume"), c.musicDb);
    EXPECT_FLOAT_EQ(Mixer("sfxVolume"), c.effectsDb);
    EXPECT_FLOAT_EQ(Mixer("masterVolume"), kOn) << "no switch, never saved";
  }
}

TEST_F(SoundSwitches, CoinDisplayShowsTheBalanceAndWhatItIsGiven) {
  OpenMenu();
  EXPECT_EQ(UICoinsDisplay::instance->coinsText->text, "0") << "a fresh install shows 0";
  UICoinsDisplay::instance->UpdateCoins(380);
  EXPECT_EQ(UICoinsDisplay::instance->coinsText->text, "380");
  // Reading -1 after showing 380 proves that the key is still absent, not merely unchanged.
  EXPECT_EQ(prefs().GetInt("coins", -1), -1) << "the display never writes the store";
}

using AnimationSounds = WholeGameFixture;

TEST_F(AnimationSounds, PlaySoundFromArrayPlaysTheClipAtThatPositionOnly) {
  SceneObject* o = SpawnJson(
      {{"name", "Animated"},
       {"components",
        Json::array({{{"type", "AudioSource"}, {"clip", "audio/swipe.sfx.json"}},
                     {{"type", "PlaySoundAnimEvent"}, {"clips", {"audio/jump.sfx.json", "audio/fall.sfx.json"}}}})}});
  PlaySoundAnimEvent& events = *o->GetComponent<PlaySoundAnimEvent>();
  // The array holds two clips, so index 1 is the last valid one and plays "fall"; 2 lies just past
  // the end and -1 just before the start.
  events.PlaySoundFromArray(1);
  events.PlaySoundFromArray(2);
  events.PlaySoundFromArray(-1);
  EXPECT_EQ(Played(), std::vector<std::string>{"fall"}) << "an index outside the clips plays nothing";
  events.PlaySound();
  EXPECT_EQ(Played(), (std::vector<std::string>{"fall", "swipe"})) << "PlaySound starts the source's own clip";
}

TEST_F(AnimationSounds, TheSoundManagerCreatedLastPlaysTheEffects) {
  SceneObject* first = SpawnJson({{"template", "templates/sound_manager.json"}});
  SceneObject* second = SpawnJson({{"template", "templates/sound_manager.json"}});
  // Both managers are spawned from the same template, so only the order of creation decides which
  // one becomes the shared instance.
  EXPECT_EQ(SoundManager::instance.get(), second->GetComponent<SoundManager>());
  ASSERT_NE(first, nullptr);
  SoundManager& sound = *SoundManager::instance;
  sound.PlaySound(sound.win);
  // The second call comes with no frame in between, so a count of 2 means it neither replaced the
  // first nor was dropped.
  sound.PlaySound(sound.win);
  EXPECT_EQ(TimesPlayed("win"), 2) << "one-shots overlap";
}

}  // namespace
}  // namespace tr

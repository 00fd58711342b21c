/*
 * Loads the audio files that ship with the game through the real loaders and checks properties a
 * player would hear. Clips have to be of plausible length, audible and below full scale, the music
 * has to loop smoothly, and the main mixer has to start with its groups under the root at full
 * level. A change to an asset can therefore fail these tests without any change to the code.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AudioTestSignals.h"
#include "platform/audio/ClipLoader.h"
#include "platform/audio/MixerLoader.h"

namespace tr {
namespace {

std::string AudioAsset(const std::string& file) { return std::string(TR_ASSETS_DIR) + "/audio/" + file; }

TEST(ShippedAudio, EveryClipLoadsAudiblyWithoutClipping) {
  struct Case {
    const char* file;
    double minSeconds;
    double maxSeconds;
  };
  for (const Case& c :
       {Case{"fall.sfx.json", 0.1, 1.0}, Case{"jump.sfx.json", 0.1, 0.6}, Case{"swipe.sfx.json", 0.1, 0.6},
        Case{"buy.sfx.json", 0.2, 1.5}, Case{"win.sfx.json", 1.0, 4.0}, Case{"lost.sfx.json", 1.0, 4.0},
        Case{"music.sfx.json", 4.0, 60.0}}) {
    // Each clip is made anew for both rates, since length, level and peak have to hold at either
    // one.
    for (int rate : {48000, 44100}) {
      AudioError error;
      const ClipPtr clip = LoadClip(AudioAsset(c.file), rate, error);
      ASSERT_TRUE(clip) << error.message;
      EXPECT_GE(clip->Duration(), c.minSeconds) << c.file;
      EXPECT_LE(clip->Duration(), c.maxSeconds) << c.file;
      // The level check catches a clip that loads but is silent or nearly so, which the length
      // check would let through.
      EXPECT_GT(test::Rms(clip->Samples()), 0.02) << c.file;
      EXPECT_LT(clip->Peak(), 0.99f) << c.file << " would clip";
    }
  }
}

// 32 beats at 60/124 s each come to about 15.484 s. The tolerance of 1 ms is 48 frames at 48 kHz.
TEST(ShippedAudio, MusicLoopsWithoutASeam) {
  AudioError error;
  const ClipPtr music = LoadClip(AudioAsset("music.sfx.json"), 48000, error);
  ASSERT_TRUE(music) << error.message;
  // Across the loop point the wave moves no more than between two ordinary neighbouring frames.
  float largestStep = 0.0f;
  // Starts at 1 because each step looks back one frame. Only the first channel is compared, here
  // and at the seam.
  for (int i = 1; i < music->frames(); ++i)
    largestStep = std::max(largestStep, std::fabs(music->Frame(i)[0] - music->Frame(i - 1)[0]));
  const float seam = std::fabs(music->Frame(0)[0] - music->Frame(music->frames() - 1)[0]);
  EXPECT_LE(seam, largestStep);
  // The length is whole beats at 124 beats per minute: 8 bars of 4.
  EXPECT_NEAR(music->Duration(), 32 * 60.0 / 124.0, 1e-3);
}

TEST(ShippedAudio, MainMixerRoutesMusicAndEffectsUnderMaster) {
  AudioError error;
  const auto mixer = LoadMixer(AudioAsset("main.mixer.json"), error);
  ASSERT_TRUE(mixer) << error.message;
  EXPECT_EQ(mixer->Group(mixer->Root()).name, "Master");
  for (const char* group : {"Music", "SFX"}) {
    const int g = mixer->FindGroup(group);
    // The index is used for lookups right below, so a group that was not found has to end the test
    // first.
    ASSERT_GE(g, 0) << group;
    EXPECT_EQ(mixer->Group(g).parent, mixer->Root());
    EXPECT_EQ(mixer->GroupGain(g), 1.0f) << group << " starts at full level";
  }
  for (const char* parameter : {"musicVolume", "sfxVolume", "masterVolume"})
    EXPECT_EQ(mixer->GetFloat(parameter), 0.0f) << parameter;
}

}  // namespace
}  // namespace tr

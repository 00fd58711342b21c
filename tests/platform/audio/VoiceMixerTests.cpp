/*
 * Drives VoiceMixer directly on the test's thread, with no device or engine: commands go in
 * through Apply, frames come out of Mix, and ended voices are collected with ReleaseFinished.
 * Because the tests choose the exact number of frames mixed, they can say at which frame a voice
 * ends, wraps, ramps or resumes. Most use constant clips, so the output level shows directly which
 * voices are sounding. The last test covers SoftLimiter by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AudioTestSignals.h"
#include "platform/audio/SoftLimiter.h"
#include "platform/audio/VoiceMixer.h"

namespace tr {
namespace {

using test::kRate;
constexpr int kRampFrames = 240;  // the mixer's 5 ms gain ramp at 48 kHz

// Drives a VoiceMixer as the device thread would, and reads back left-channel frames. The mixer does
// not own clips: each test keeps its clips alive while they play.
class VoiceMixerTest : public testing::Test {
 protected:
  void Start(VoiceId id, const ClipPtr& clip, int group = 0, float volume = 1.0f, bool loop = false) {
    AudioCommand c;
    c.type = AudioCommandType::Start;
    c.voice = id;
    c.clip = clip.get();
    c.group = group;
    c.value = volume;
    c.loop = loop;
    mixer.Apply(c);
  }
  // Covers the commands that carry no clip. What is passed for voice and group matters only where
  // the command type uses it, so callers give 0 for the other.
  void Send(AudioCommandType type, VoiceId voice, int group, float value) {
    AudioCommand c;
    c.type = type;
    c.voice = voice;
    c.group = group;
    c.value = value;
    mixer.Apply(c);
  }
  void SetGroupGain(int group, float gain) { Send(AudioCommandType::SetGroupGain, 0, group, gain); }

  // The mixer writes interleaved stereo, two floats per frame, and the result keeps the left one
  // only.
  std::vector<float> Mix(int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 123.0f);  // Mix must overwrite, not add
    mixer.Mix(out.data(), frames);
    return test::Channel(out, 2, 0);
  }

  // Returning true accepts the voice as released, so a second call does not report it again.
  std::vector<VoiceId> Finished() {
    std::vector<VoiceId> ids;
    mixer.ReleaseFinished([&](VoiceId id) {
      ids.push_back(id);
      return true;
    });
    return ids;
  }

  // True for an empty vector, so it only says something about a slice known to hold frames.
  static bool All(const std::vector<float>& s, float value, float tolerance = 1e-6f) {
    return std::all_of(s.begin(), s.end(), [&](float v) { return std::fabs(v - value) <= tolerance; });
  }

  // Room for eight voices, the limit that the full-mixer test runs into.
  VoiceMixer mixer{kRate, 8};
};

TEST_F(VoiceMixerTest, MutedGroupSilencesItsVoicesButNotOthers) {
  const ClipPtr music = test::ConstantClip(0.1f, 4800);
  const ClipPtr effect = test::ConstantClip(0.3f, 4800);
  // Set before the voices start, so the muted voice is silent from its first frame instead of
  // ramping down.
  SetGroupGain(1, 0.0f);
  Start(1, music, 1);
  Start(2, effect, 2);
  EXPECT_TRUE(All(Mix(1000), 0.3f));
  // The muted voice still plays on, silently, and ends on time.
  EXPECT_EQ(mixer.ActiveVoices(), 2);
  Mix(3800);
  // The mixes so far add up to 1000 + 3800 = 4800 frames, exactly the clip's length. One more
  // frame takes both voices past their end.
  Mix(1);
  EXPECT_EQ(Finished().size(), 2u);
}

TEST_F(VoiceMixerTest, OneShotsOfTheSameClipOverlap) {
  const ClipPtr clip = test::ConstantClip(0.2f, 1000);
  Start(1, clip);
  Start(2, clip);
  EXPECT_TRUE(All(Mix(500), 0.4f));
  Start(3, clip);  // a third joins half way through: the first two go on
  // The first two voices have 500 frames left and the third has 1000. That gives 3 * 0.2 = 0.6 for
  // the first half and 0.2 for the second.
  const std::vector<float> s = Mix(1000);
  EXPECT_TRUE(All(std::vector<float>(s.begin(), s.begin() + 500), 0.6f));
  EXPECT_TRUE(All(std::vector<float>(s.begin() + 500, s.end()), 0.2f));
}

TEST_F(VoiceMixerTest, LoopingVoiceKeepsPlayingAndWrapsSeamlessly) {
  std::vector<float> ramp(100);
  // Below the limiter's ceiling, so the samples come out as they went in.
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.8f * static_cast<float>(i) / 100.0f;
  const auto clip = std::make_shared<const AudioClip>("ramp", kRate, 1, ramp);
  Start(1, clip, 0, 1.0f, true);
  // 1050 frames are ten and a half passes, so the wrap is crossed ten times and the mix ends in
  // the middle of the clip.
  const std::vector<float> s = Mix(1050);
  for (size_t i = 0; i < s.size(); ++i) ASSERT_FLOAT_EQ(s[i], ramp[i % 100]) << "frame " << i;
  EXPECT_TRUE(Finished().empty());
  EXPECT_EQ(mixer.ActiveVoices(), 1);
}

TEST_F(VoiceMixerTest, NonLoopingVoiceEndsWithItsClip) {
  const ClipPtr clip = test::ConstantClip(0.5f, 300);
  Start(7, clip);
  const std::vector<float> s = Mix(600);
  EXPECT_TRUE(All(std::vector<float>(s.begin(), s.begin() + 300), 0.5f));
  EXPECT_TRUE(All(std::vector<float>(s.begin() + 300, s.end()), 0.0f));
  EXPECT_EQ(Finished(), std::vector<VoiceId>{7});
  EXPECT_TRUE(Finished().empty());  // reported once
}

// A sudden step in level is heard as a click, so both changes have to take the length of the ramp.
// The first frame is still near 0.8, and ten frames beyond the ramp the output is exactly 0.
TEST_F(VoiceMixerTest, StopAndGainChangesRampInsteadOfClicking) {
  const ClipPtr clip = test::ConstantClip(0.8f, kRate);
  Start(1, clip, 0, 1.0f, true);
  Mix(100);
  Send(AudioCommandType::Stop, 1, 0, 0.0f);
  const std::vector<float> fade = Mix(kRampFrames + 10);
  EXPECT_GT(fade.front(), 0.79f);
  // Sorted when read backwards means the level never rises along the fade.
  EXPECT_TRUE(std::is_sorted(fade.rbegin(), fade.rend()));  // falls steadily
  EXPECT_EQ(fade.back(), 0.0f);
  EXPECT_EQ(Finished(), std::vector<VoiceId>{1});

  Start(2, clip, 3, 1.0f, true);
  // Sent after Start, unlike in the muted-group test, so here the voice begins at full level and
  // ramps down.
  SetGroupGain(3, 0.0f);
  const std::vector<float> muted = Mix(kRampFrames + 10);
  EXPECT_GT(muted.front(), 0.79f);
  EXPECT_EQ(muted.back(), 0.0f);
  EXPECT_TRUE(Finished().empty());  // muting is not stopping
}

TEST_F(VoiceMixerTest, VolumeScalesAVoice) {
  const ClipPtr clip = test::ConstantClip(0.8f, 4800);
  Start(1, clip, 0, 0.5f);
  EXPECT_TRUE(All(Mix(100), 0.4f));
  Send(AudioCommandType::SetVolume, 1, 0, 0.25f);
  // Mixes past the ramp, so the last frame shows the settled level of 0.8 * 0.25 = 0.2.
  const std::vector<float> s = Mix(kRampFrames + 100);
  EXPECT_NEAR(s.back(), 0.2f, 1e-6f);
}

TEST_F(VoiceMixerTest, ClipAtAnotherRateIsSteppedThroughAtItsOwnSpeed) {
  // 24 kHz clip at 48 kHz: each clip frame lasts two output frames, the odd ones interpolated.
  const auto clip = std::make_shared<const AudioClip>("slow", kRate / 2, 1, std::vector<float>{0.0f, 0.2f, 0.4f, 0.6f});
  Start(1, clip);
  const std::vector<float> s = Mix(10);
  // The last clip frame has no successor to blend with, so it is held for its second output frame.
  // Four clip frames make eight output frames, and silence follows.
  const std::vector<float> expected = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.6f, 0.0f, 0.0f};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(s[i], expected[i], 1e-6f) << "frame " << i;
}

TEST_F(VoiceMixerTest, StereoClipKeepsItsChannels) {
  const auto clip = std::make_shared<const AudioClip>("lr", kRate, 2, std::vector<float>{0.25f, -0.5f, 0.25f, -0.5f});
  Start(1, clip);
  // Calls the mixer directly because the Mix helper would drop the right channel.
  std::vector<float> out(4);
  mixer.Mix(out.data(), 2);
  EXPECT_EQ(out, (std::vector<float>{0.25f, -0.5f, 0.25f, -0.5f}));
}

TEST_F(VoiceMixerTest, PauseHoldsEveryVoiceInPlace) {
  std::vector<float> ramp(1000);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
  const auto clip = std::make_shared<const AudioClip>("ramp", kRate, 1, ramp);
  Start(1, clip);
  Mix(100);
  Send(AudioCommandType::SetPaused, 0, 0, 1.0f);
  // 5000 frames is five times the clip's length, so a voice that kept advancing silently would
  // have finished by now.
  EXPECT_TRUE(All(Mix(5000), 0.0f));
  EXPECT_TRUE(Finished().empty());
  Send(AudioCommandType::SetPaused, 0, 0, 0.0f);
  EXPECT_FLOAT_EQ(Mix(1).front(), 0.1f);  // picks up at frame 100
}

// The ninth voice finds no free slot. Reporting it as finished lets the owner of the id clean it
// up like a voice that played, while the eight running ones are left alone.
TEST_F(VoiceMixerTest, FullMixerReportsARefusedVoiceAsFinished) {
  const ClipPtr clip = test::ConstantClip(0.01f, 1000);
  for (VoiceId id = 1; id <= 9; ++id) Start(id, clip);
  EXPECT_EQ(mixer.ActiveVoices(), 8);
  EXPECT_EQ(Finished(), std::vector<VoiceId>{9});
}

TEST_F(VoiceMixerTest, ASumOverFullScaleIsLimitedBelowIt) {
  const ClipPtr clip = test::ConstantClip(0.5f, 4800);
  for (VoiceId id = 1; id <= 4; ++id) Start(id, clip);  // 2.0 summed
  for (const float v : Mix(4800)) {
    // Four voices at 0.5 sum to 2.0. From the first frame to the last, the output has to stay
    // under 1.0 yet close to the ceiling.
    ASSERT_LT(v, 1.0f);
    ASSERT_GT(v, 0.85f) << "limited, not muted";
  }
}

TEST(SoftLimiter, QuietPassesUntouchedLoudIsHeldUnderTheCeilingAndTheGainComesBack) {
  SoftLimiter limiter(kRate, 0.9f, 0.25f);
  std::vector<float> quiet(2 * 100, 0.5f);
  limiter.Process(quiet.data(), 100);
  for (const float v : quiet) ASSERT_FLOAT_EQ(v, 0.5f);

  // A burst of a square wave at twice full scale, then quiet again.
  std::vector<float> burst(2 * 2400);
  // i / 2 turns the sample index into a frame index, so both channels carry the same wave: 20
  // frames up, 20 down.
  for (size_t i = 0; i < burst.size(); ++i) burst[i] = ((i / 2) % 40 < 20) ? 2.0f : -2.0f;
  limiter.Process(burst.data(), 2400);
  for (const float v : burst) ASSERT_LE(std::abs(v), 0.9f + 1e-6f);
  // The gain that brings a peak of 2.0 down to the ceiling is 0.9 / 2.0 = 0.45.
  EXPECT_NEAR(limiter.gain(), 0.45f, 1e-3f);

  std::vector<float> after(2 * kRate / 2, 0.2f);  // half a second
  limiter.Process(after.data(), kRate / 2);
  // after[2] is the left sample of the second frame. It has to lie between 0.2 * 0.45 = 0.09 and
  // 0.2 * 0.5 = 0.1: already rising, but by a small step.
  EXPECT_GT(after[2], 0.2f * 0.45f) << "recovers at once, smoothly";
  EXPECT_LT(after[2], 0.2f * 0.5f) << "not in one jump";
  EXPECT_NEAR(after.back(), 0.2f, 0.2f * 0.01f) << "all the way back after the release";
}

}  // namespace
}  // namespace tr

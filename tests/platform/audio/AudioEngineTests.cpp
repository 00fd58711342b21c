/*
 * Drives AudioEngine by direct calls, on a headless backend that records each started sound and on
 * an offline backend that mixes into memory. Time moves only when a test calls Update, whose
 * argument is a point on the engine's clock and not a step, so ends and levels can be worked out
 * by hand. The first fixture reads the record, voice ids and warnings, the second the mixed
 * samples. Both start from the same mixer text, and clips of one constant value show gains
 * directly in the output.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AudioTestSignals.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/audio/MixerLoader.h"
#include "platform/audio/OfflineAudioBackend.h"

namespace tr {
namespace {

constexpr const char* kEngineMixer = R"({
  "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, {"name": "SFX", "parent": "Master"}],
  "parameters": [{"name": "musicVolume", "group": "Music"}, {"name": "sfxVolume", "group": "SFX"}]
})";

// A parse failure is reported with EXPECT, since ASSERT cannot leave a function that returns a
// value, and a default mixer then stands in. Each call parses anew, so two results are separate
// objects with equal contents.
std::shared_ptr<AudioMixer> GameMixer() {
  AudioError error;
  auto mixer = ParseMixer(kEngineMixer, "game.mixer.json", error);
  EXPECT_TRUE(mixer) << error.message;
  return std::make_shared<AudioMixer>(mixer ? *mixer : AudioMixer());
}

// An engine on the headless recorder, with the game's mixer and the warnings kept for checking.
class HeadlessEngineTest : public testing::Test {
 protected:
  HeadlessEngineTest() : engine(Settings()) { engine.SetMixer(GameMixer()); }

  AudioEngineSettings Settings() {
    AudioEngineSettings s;
    s.maxVoices = 4;
    s.warn = [this](const std::string& message) { warnings.push_back(message); };
    return s;
  }
  const std::deque<PlayedSound>& Played() const { return engine.Headless()->played(); }

  // Declared before the engine, so the list exists when the engine's constructor runs and outlives
  // its destructor; the callback from Settings() writes into it.
  std::vector<std::string> warnings;
  AudioEngine engine;
  ClipPtr jump = test::ConstantClip(0.5f, 4800, 48000, "jump");     // 0.1 s
  ClipPtr music = test::ConstantClip(0.1f, 48000, 48000, "music");  // 1 s
};

TEST_F(HeadlessEngineTest, RecordsWhatPlayedWhenAndHow) {
  // Played() dereferences this pointer, so the test has to end here if it is null.
  ASSERT_NE(engine.Headless(), nullptr);
  EXPECT_EQ(engine.BackendName(), "headless");
  const int sfx = engine.NewSourceId();
  const int band = engine.NewSourceId();
  EXPECT_NE(sfx, band);

  engine.Play(band, music, {"Music", 0.8f, true});
  engine.Update(2.5);
  engine.PlayOneShot(sfx, jump, "SFX");
  engine.PlayOneShot(sfx, jump);  // no group: the mixer's root

  ASSERT_EQ(Played().size(), 3u);
  const PlayedSound& first = Played()[0];
  EXPECT_EQ(first.time, 0.0);
  EXPECT_EQ(first.clip, "music");
  EXPECT_EQ(first.source, band);
  EXPECT_EQ(first.group, "Music");
  EXPECT_FALSE(first.oneShot);
  EXPECT_TRUE(first.loop);
  const PlayedSound& second = Played()[1];
  EXPECT_EQ(second.time, 2.5);
  EXPECT_EQ(second.clip, "jump");
  EXPECT_EQ(second.source, sfx);
  EXPECT_EQ(second.group, "SFX");
  EXPECT_TRUE(second.oneShot);
  EXPECT_FALSE(second.loop);
  EXPECT_EQ(Played()[2].group, "Master");
  EXPECT_TRUE(warnings.empty());
}

TEST_F(HeadlessEngineTest, UnknownGroupPlaysThroughTheRootWithOneWarning) {
  engine.PlayOneShot(1, jump, "Sfx");
  engine.PlayOneShot(1, jump, "Sfx");
  ASSERT_EQ(Played().size(), 2u);
  EXPECT_EQ(Played()[0].group, "Master");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("no group 'Sfx'"), std::string::npos) << warnings[0];
}

TEST_F(HeadlessEngineTest, PlayReplacesTheOwnClipButLeavesOneShots) {
  // No Update runs between these calls, so the one-second clip cannot have run out; a voice that
  // is gone was replaced.
  const VoiceId own = engine.Play(1, music);
  const VoiceId shot = engine.PlayOneShot(1, music);
  const VoiceId again = engine.Play(1, music);
  EXPECT_FALSE(engine.IsVoicePlaying(own));
  EXPECT_TRUE(engine.IsVoicePlaying(shot));
  EXPECT_TRUE(engine.IsVoicePlaying(again));
  EXPECT_TRUE(engine.IsPlaying(1));
  EXPECT_FALSE(engine.IsPlaying(2));

  engine.Stop(1);  // everything of the source, one-shots too
  EXPECT_FALSE(engine.IsPlaying(1));
  engine.Update(0.01);
  EXPECT_EQ(engine.ActiveVoices(), 0);
}

TEST_F(HeadlessEngineTest, VoicesEndAfterTheirClipUnlessLooping) {
  engine.PlayOneShot(1, jump);
  engine.Play(2, music, {"", 1.0f, true});
  // The shot lasts 4800 / 48000 = 0.1 s from time 0, so 0.05 falls inside it and 0.11 just past
  // its end.
  engine.Update(0.05);
  EXPECT_TRUE(engine.IsPlaying(1));
  engine.Update(0.11);
  EXPECT_FALSE(engine.IsPlaying(1));
  engine.Update(30.0);
  EXPECT_TRUE(engine.IsPlaying(2));
}

TEST_F(HeadlessEngineTest, PauseStopsTheClockOfEveryVoice) {
  engine.Play(1, music);  // 1 s long
  engine.Update(0.5);
  engine.Pause();
  EXPECT_TRUE(engine.paused());
  // Half a second was played before the pause, and the stretch from 0.5 to 10.0 does not count. At
  // 10.4 the voice has played 0.9 s of its 1 s; by 10.6 it would be at 1.1 s and has ended.
  engine.Update(10.0);
  EXPECT_TRUE(engine.IsPlaying(1));
  engine.Resume();
  engine.Update(10.4);
  EXPECT_TRUE(engine.IsPlaying(1));
  engine.Update(10.6);
  EXPECT_FALSE(engine.IsPlaying(1));
}

// Hours of headless play start sounds without end: the record keeps the newest and forgets the oldest, so
// the process does not grow with every match.
TEST_F(HeadlessEngineTest, TheRecordOfSoundsKeepsTheNewestAndStopsGrowing) {
  constexpr std::size_t kept = HeadlessAudioBackend::kKeptSounds;
  // Fills the record three times and adds five more. With shots numbered from 0 to total - 1, the
  // ones kept begin at number total - kept.
  const std::size_t total = 3 * kept + 5;
  for (std::size_t i = 0; i < total; ++i) {
    engine.Update(0.25 * static_cast<double>(i));  // each shot has ended before the next
    engine.PlayOneShot(1, jump);
  }
  EXPECT_EQ(Played().size(), kept);
  EXPECT_EQ(engine.Headless()->playedCount(), total);
  EXPECT_EQ(Played().back().time, 0.25 * static_cast<double>(total - 1)) << "the last one played is kept";
  EXPECT_EQ(Played().front().time, 0.25 * static_cast<double>(total - kept)) << "the oldest went first";
  EXPECT_LE(engine.ActiveVoices(), 1);
}

TEST_F(HeadlessEngineTest, OldestSoundGivesWayAtTheVoiceLimitButLoopsStay) {
  engine.Play(9, music, {"", 1.0f, true});
  std::vector<VoiceId> shots;
  // With the loop this asks for five voices where four are allowed, so the fourth shot takes the
  // place of shots[0], the oldest voice that does not loop.
  for (int i = 0; i < 4; ++i) shots.push_back(engine.PlayOneShot(1, jump));
  EXPECT_FALSE(engine.IsVoicePlaying(shots[0]));  // stolen by the fourth
  EXPECT_TRUE(engine.IsVoicePlaying(shots[3]));
  EXPECT_TRUE(engine.IsPlaying(9));
  EXPECT_EQ(engine.ActiveVoices(), 4);

  // The three new loops push out the three remaining one-shots, which leaves the loops of sources
  // 9 to 12 in all four places and nothing for the next shot to replace.
  for (int source = 10; source < 13; ++source) engine.Play(source, music, {"", 1.0f, true});
  EXPECT_EQ(engine.PlayOneShot(1, jump), 0u);  // four loops: nothing may give way
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("voices"), std::string::npos);
}

TEST_F(HeadlessEngineTest, NullOrEmptyClipPlaysNothing) {
  // Voice id 0 means that nothing was started. A null clip and a clip without frames both end
  // there, and neither enters the record.
  EXPECT_EQ(engine.Play(1, nullptr), 0u);
  EXPECT_EQ(engine.PlayOneShot(1, test::ConstantClip(0.0f, 0)), 0u);
  EXPECT_TRUE(Played().empty());
  EXPECT_FALSE(engine.IsPlaying(1));
}

TEST_F(HeadlessEngineTest, LoadClipDecodesOnceAtTheEngineRate) {
  AudioError error;
  const ClipPtr a = engine.LoadClip(std::string(TR_ASSETS_DIR) + "/audio/jump.sfx.json", error);
  ASSERT_TRUE(a) << error.message;
  EXPECT_EQ(a->sampleRate(), engine.SampleRate());
  // ClipPtr compares by pointer, so another spelling of the path must give the very same clip
  // object, not a second decode with equal samples.
  EXPECT_EQ(engine.LoadClip(std::string(TR_ASSETS_DIR) + "/audio/../audio/jump.sfx.json", error), a);
  EXPECT_FALSE(engine.LoadClip("missing.wav", error));
  EXPECT_EQ(error.message, "missing.wav: cannot open file");
}

// The same engine calls, mixed for real into memory.
class MixedEngineTest : public testing::Test {
 protected:
  MixedEngineTest() {
    auto backend = std::make_unique<OfflineAudioBackend>(kRate, 16);
    // Taken before the move hands ownership to the engine; the pointer is good for as long as the
    // engine keeps this backend.
    output = backend.get();
    engine = std::make_unique<AudioEngine>(std::move(backend));
    engine->SetMixer(mixer);
  }
  // Left channel of the frames mixed since the last call.
  std::vector<float> MixUntil(double time) {
    // Cleared first, so the result holds just the frames mixed by this Update, from the previous
    // time up to `time`.
    output->ClearOutput();
    engine->Update(time);
    return test::Channel(output->output(), 2, 0);
  }

  static constexpr int kRate = 48000;
  std::shared_ptr<AudioMixer> mixer = GameMixer();
  OfflineAudioBackend* output = nullptr;
  std::unique_ptr<AudioEngine> engine;
};

TEST_F(MixedEngineTest, TwoOneShotsOfOneClipAreBothHeard) {
  const ClipPtr hit = test::ConstantClip(0.25f, kRate, kRate, "hit");
  engine->PlayOneShot(1, hit, "SFX");
  const double single = test::Rms(MixUntil(0.1));
  engine->PlayOneShot(1, hit, "SFX");
  // From 0.1 to 0.2 both one-second shots sound together, and 0.25 + 0.25 gives 0.5.
  const double both = test::Rms(MixUntil(0.2));
  EXPECT_NEAR(single, 0.25, 1e-6);
  EXPECT_NEAR(both, 0.5, 1e-6);
}

TEST_F(MixedEngineTest, MixerParameterMutesOneGroupOnly) {
  engine->Play(1, test::ConstantClip(0.1f, kRate * 4, kRate, "music"), {"Music", 1.0f, true});
  engine->PlayOneShot(2, test::ConstantClip(0.3f, kRate * 4, kRate, "fx"), "SFX");
  EXPECT_NEAR(MixUntil(0.1).back(), 0.4f, 1e-6f);

  // What a sound switch does: the shared mixer changes, the engine hands it on at the next update.
  mixer->SetFloat("sfxVolume", -80.0f);
  MixUntil(0.11);  // the short fade
  const std::vector<float> musicOnly = MixUntil(0.3);
  EXPECT_NEAR(*std::min_element(musicOnly.begin(), musicOnly.end()), 0.1f, 1e-6f);
  EXPECT_NEAR(*std::max_element(musicOnly.begin(), musicOnly.end()), 0.1f, 1e-6f);
  EXPECT_TRUE(engine->IsPlaying(2));  // muted, still playing

  mixer->SetFloat("sfxVolume", 0.0f);
  mixer->SetFloat("musicVolume", -80.0f);
  MixUntil(0.31);
  EXPECT_NEAR(MixUntil(0.5).back(), 0.3f, 1e-6f);
}

TEST_F(MixedEngineTest, PausedEngineIsSilentAndResumesWhereItWas) {
  engine->Play(1, test::ConstantClip(0.2f, kRate / 2, kRate, "short"));  // 0.5 s
  MixUntil(0.25);
  engine->Pause();
  EXPECT_EQ(test::Rms(MixUntil(2.0)), 0.0);
  engine->Resume();
  // After the pause 0.25 s of the clip is left. Running to 2.2 uses 0.2 s of it, all at full
  // level, and 2.3 goes past the end.
  EXPECT_NEAR(test::Rms(MixUntil(2.2)), 0.2, 1e-6);
  EXPECT_TRUE(engine->IsPlaying(1));
  MixUntil(2.3);
  EXPECT_FALSE(engine->IsPlaying(1));
}

TEST_F(MixedEngineTest, NewMixerKeepsVoicesWhoseGroupIsUnchanged) {
  const VoiceId song = engine->Play(1, test::ConstantClip(0.1f, kRate, kRate), {"Music", 1.0f, true});
  engine->SetMixer(GameMixer());  // the same asset again, as after a scene load
  EXPECT_TRUE(engine->IsVoicePlaying(song));
  auto other = std::make_shared<AudioMixer>();
  // This group takes index 1, where "Music" was, so a voice matched by index alone would go on in
  // the wrong group.
  other->AddGroup("Voices", other->Root());
  engine->SetMixer(other);  // no "Music" at index 1 any more
  EXPECT_FALSE(engine->IsVoicePlaying(song));
}

}  // namespace
}  // namespace tr

// A synthesised clip knows its length at once and makes its samples the first time they are needed:
// never for a backend that only records what played, at Play for one that mixes.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/audio/OfflineAudioBackend.h"
#include "platform/audio/SynthRenderer.h"

namespace tr {
namespace {

constexpr int kClipRate = 48000;

// One quarter-second note sweeping from 440 to 880 Hz. The pan is what makes the clip two channels
// wide.
SynthDesc Chirp() {
  SynthDesc desc;
  SynthNote note;
  note.duration = 0.25f;
  note.wave = Waveform::Square;
  note.frequency = 440.0f;
  note.frequencyEnd = 880.0f;
  note.pan = 0.5f;  // stereo
  desc.notes.push_back(note);
  return desc;
}

// The order of the checks matters: length and channel count are read while Rendered() is still
// false, and the first call to Samples() is what makes the samples.
TEST(SynthClip, KnowsItsLengthAtOnceAndRendersOnFirstUse) {
  const SynthDesc desc = Chirp();
  const ClipPtr clip = RenderSynth(desc, "chirp", kClipRate);
  ASSERT_NE(clip, nullptr);
  EXPECT_FALSE(clip->Rendered());
  EXPECT_EQ(clip->channels(), 2);
  // The length may differ from the exact one by at most a single frame, from rounding to whole
  // frames.
  EXPECT_NEAR(clip->Duration(), SynthLength(desc), 1.0 / kClipRate);

  const std::vector<float> expected = RenderSynthSamples(desc, kClipRate);
  EXPECT_EQ(clip->Samples(), expected);
  EXPECT_TRUE(clip->Rendered());
  EXPECT_EQ(static_cast<std::size_t>(clip->frames() * clip->channels()), expected.size());
  EXPECT_GT(clip->Peak(), 0.1f);
}

// Being rendered is state kept by the clip, so each block makes a clip of its own. Sharing one
// would let the mixing case affect the other.
TEST(SynthClip, ARecordingBackendNeverRendersAMixingOneRendersAtPlay) {
  {
    AudioEngine engine(std::make_unique<HeadlessAudioBackend>(kClipRate));
    const ClipPtr clip = RenderSynth(Chirp(), "chirp", kClipRate);
    EXPECT_NE(engine.Play(engine.NewSourceId(), clip), 0u);
    // Even a whole second of updates, four times the clip's length, must not cause a render.
    engine.Update(1.0);
    EXPECT_FALSE(clip->Rendered()) << "nothing mixes headless";
    ASSERT_NE(engine.Headless(), nullptr);
    EXPECT_EQ(engine.Headless()->played().size(), 1u);
  }
  {
    AudioEngine engine(std::make_unique<OfflineAudioBackend>(kClipRate));
    const ClipPtr clip = RenderSynth(Chirp(), "chirp", kClipRate);
    EXPECT_NE(engine.Play(engine.NewSourceId(), clip), 0u);
    EXPECT_TRUE(clip->Rendered()) << "made on the game's thread before a mixer reads it";
  }
}

}  // namespace
}  // namespace tr

/*
 * Tests the path from JSON text to samples: ParseSynth turns the text into notes, and the renderer
 * turns the notes into a clip. Most tests render a small description and measure the result by
 * frame count, level or zero crossings, while the track and error tests stop at the parsed
 * description or its message. Expected frame counts rely on kRate being 48000.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioTestSignals.h"
#include "platform/audio/ClipLoader.h"
#include "platform/audio/SynthParser.h"
#include "platform/audio/SynthRenderer.h"

namespace tr {
namespace {

using test::kRate;

// EXPECT is used since a gtest ASSERT cannot appear in a function that returns a value. On a
// failed load the caller gets a null clip after the failure is recorded.
ClipPtr Render(const std::string& json, int rate = kRate) {
  AudioError error;
  ClipPtr clip = LoadSynthClipText(json, "test.sfx.json", "test", rate, error);
  EXPECT_TRUE(clip) << error.message;
  return clip;
}

// The path given here is the one the expected messages begin with. No samples are made, as the
// errors come from parsing alone.
std::string ParseError(const std::string& json) {
  AudioError error;
  EXPECT_FALSE(ParseSynth(json, "fx/test.sfx.json", error)) << json;
  return error.message;
}

// Each semitone multiplies the frequency by 2^(1/12), counted from A4 = 440 Hz. C#5 is four
// semitones up, so 440 * 2^(4/12) = 554.365. The lower-case e6 shows that case does not matter for
// the letter.
TEST(Synth, NoteNamesGiveEqualTemperedFrequencies) {
  struct Case {
    const char* name;
    float hz;
  };
  for (const Case& c : std::vector<Case>{
           {"A4", 440.0f}, {"C4", 261.626f}, {"C#5", 554.365f}, {"Bb3", 233.082f}, {"A0", 27.5f}, {"e6", 1318.51f}}) {
    const auto f = NoteFrequency(c.name);
    ASSERT_TRUE(f) << c.name;
    EXPECT_NEAR(*f, c.hz, 0.01f) << c.name;
  }
  // In turn: empty, no octave, a letter past G, a two-digit octave, a double sharp, the octave
  // first, and a flat without an octave.
  for (const char* bad : {"", "A", "H4", "A10", "C##4", "4A", "Cb"}) EXPECT_FALSE(NoteFrequency(bad)) << bad;
}

// At 48 kHz, 0.2 + 0.05 s gives 12000 frames, and a start at 0.5 s adds 24000 more. A given
// duration of 1.5 s wins over the shorter note and gives 72000. The last case is 0.2 s at 22050
// Hz, 4410 frames.
TEST(Synth, LengthIsHoldPlusReleaseOrTheGivenDuration) {
  EXPECT_EQ(Render(R"({"notes": [{"duration": 0.2, "release": 0.05}]})")->frames(), 12000);
  EXPECT_EQ(Render(R"({"notes": [{"start": 0.5, "duration": 0.2, "release": 0.05}]})")->frames(), 36000);
  EXPECT_EQ(Render(R"({"duration": 1.5, "notes": [{"duration": 0.2}]})")->frames(), 72000);
  EXPECT_EQ(Render(R"({"notes": [{"duration": 0.2, "release": 0.0}]})", 22050)->frames(), 4410);
}

TEST(Synth, EveryWaveformSoundsAtItsPitch) {
  for (const char* wave : {"sine", "square", "triangle", "saw"}) {
    const std::string json = std::string(R"({"notes": [{"wave": ")") + wave +
                             R"(", "frequency": 440, "duration": 0.5, "sustain": 1, "volume": 0.5}]})";
    const ClipPtr clip = Render(json);
    ASSERT_TRUE(clip);
    EXPECT_GT(test::Rms(clip->Samples()), 0.1) << wave;
    // The window from frame 1000 to 20000 lies inside the 24000 frames of the held note, away from
    // its attack and its end.
    EXPECT_NEAR(test::ZeroCrossingFrequency(clip->Samples(), kRate, 1000, 20000), 440.0, 8.0) << wave;
  }
  // Noise has no pitch to measure, so only its level is checked.
  const ClipPtr noise = Render(R"({"notes": [{"wave": "noise", "duration": 0.2, "sustain": 1}]})");
  EXPECT_GT(test::Rms(noise->Samples()), 0.1);
}

// The pitch is measured over the first and the last tenth of a second. Each window spans part of
// the sweep, so the expected values lie a little inside 200 and 800 Hz and the tolerances are
// wide.
TEST(Synth, SweepMovesThePitchFromStartToEnd) {
  const ClipPtr clip = Render(R"({"notes": [{"frequency": 200, "frequencyEnd": 800, "duration": 1, "sustain": 1}]})");
  EXPECT_NEAR(test::ZeroCrossingFrequency(clip->Samples(), kRate, 0, 4800), 215.0, 25.0);
  EXPECT_NEAR(test::ZeroCrossingFrequency(clip->Samples(), kRate, 43200, 48000), 760.0, 50.0);
  // Bend gives the same sweep in semitones: two octaves up.
  const ClipPtr bent = Render(R"({"notes": [{"frequency": 200, "bend": 24, "duration": 1, "sustain": 1}]})");
  // 24 semitones are a factor of 2^(24/12) = 4, and 200 * 4 = 800. The samples have to match
  // exactly, so both spellings must lead to the same end frequency.
  EXPECT_EQ(bent->Samples(), clip->Samples());
}

// The level rises until 0.1 s, falls to 0.5 by 0.2 s, holds until 0.5 s and is released by 0.7 s.
// With straight lines, the level at 0.02 s is 0.2, under the limit of 0.25, and at 0.69 s it is
// 0.5 * 0.01 / 0.2 = 0.025, under 0.03.
TEST(Synth, EnvelopeShapesTheLevel) {
  const ClipPtr clip = Render(R"({"notes": [{"duration": 0.5, "attack": 0.1, "decay": 0.1, "sustain": 0.5,
                                             "release": 0.2, "curve": 1, "volume": 1}]})");
  const auto& s = clip->Samples();
  // Largest absolute sample between two times in seconds. A window has to be long enough to
  // contain a crest of the wave, or the peak would read lower than the envelope.
  const auto peakIn = [&](double from, double to) {
    float peak = 0.0f;
    for (auto i = static_cast<size_t>(from * kRate); i < static_cast<size_t>(to * kRate); ++i)
      peak = std::max(peak, std::fabs(s[i]));
    return peak;
  };
  EXPECT_LT(peakIn(0.0, 0.02), 0.25f);           // still rising
  EXPECT_NEAR(peakIn(0.09, 0.11), 1.0f, 0.02f);  // full at the end of the attack
  EXPECT_NEAR(peakIn(0.3, 0.5), 0.5f, 0.02f);    // sustained
  EXPECT_LT(peakIn(0.69, 0.7), 0.03f);           // released
}

// The same seed must give identical samples, so a noise effect sounds the same on each load, and
// another seed must give different ones.
TEST(Synth, NoiseIsRepeatableBySeed) {
  const ClipPtr a = Render(R"({"notes": [{"wave": "noise", "seed": 3}]})");
  const ClipPtr b = Render(R"({"notes": [{"wave": "noise", "seed": 3}]})");
  const ClipPtr c = Render(R"({"notes": [{"wave": "noise", "seed": 4}]})");
  EXPECT_EQ(a->Samples(), b->Samples());
  EXPECT_NE(a->Samples(), c->Samples());
}

TEST(Synth, LowpassTakesTheHissOutOfNoise) {
  // Sample-to-sample change measures high-frequency content.
  const auto roughness = [](const ClipPtr& clip) {
    std::vector<float> d;
    for (size_t i = 1; i < clip->Samples().size(); ++i) d.push_back(clip->Samples()[i] - clip->Samples()[i - 1]);
    // Dividing by the clip's own level keeps the measure from dropping just because the filter
    // made the clip quieter. For independent samples the ratio is about the square root of 2, so
    // raw noise passes the limit of 1.
    return test::Rms(d) / test::Rms(clip->Samples());
  };
  const ClipPtr raw = Render(R"({"notes": [{"wave": "noise", "duration": 0.3, "sustain": 1}]})");
  const ClipPtr dull = Render(R"({"notes": [{"wave": "noise", "duration": 0.3, "sustain": 1,
                                             "filter": {"type": "lowpass", "cutoff": 300}}]})");
  EXPECT_GT(roughness(raw), 1.0);
  EXPECT_LT(roughness(dull), 0.1);
}

// Without a pan the clip stays mono. A pan of -1 puts the note wholly in channel 0, the left one,
// and leaves channel 1 practically silent.
TEST(Synth, PannedNotesMakeAStereoClip) {
  const ClipPtr mono = Render(R"({"notes": [{"duration": 0.1}]})");
  const ClipPtr stereo = Render(R"({"notes": [{"duration": 0.1, "pan": -1}]})");
  EXPECT_EQ(mono->channels(), 1);
  ASSERT_EQ(stereo->channels(), 2);
  EXPECT_GT(test::Rms(test::Channel(stereo->Samples(), 2, 0)), 0.1);
  EXPECT_LT(test::Rms(test::Channel(stereo->Samples(), 2, 1)), 1e-4);
}

// At 120 beats per minute a beat is 0.5 s. A step without a length takes one beat, r is a rest, +
// joins a chord, and x plays the track's own frequency. The gate shortens the sound but not the
// step: C4 fills 0.5 s and sounds for 0.25 s. One pass gives four notes, and two passes give
// eight.
TEST(Synth, TracksPlaceStepsOnTheBeat) {
  AudioError error;
  const auto desc = ParseSynth(R"({"tempo": 120, "tracks": [
      {"wave": "square", "sequence": "C4 r:0.5 E4+G4:0.5 x:2", "frequency": 100, "gate": 0.5, "repeat": 2}]})",
                               "t.sfx.json", error);
  ASSERT_TRUE(desc) << error.message;
  // Per pass: C4 at 0, chord E4+G4 at 0.75 s, x at 1.0 s; the pass lasts 4 beats = 2 s.
  ASSERT_EQ(desc->notes.size(), 8u);
  EXPECT_FLOAT_EQ(desc->notes[0].start, 0.0f);
  EXPECT_FLOAT_EQ(desc->notes[0].duration, 0.25f);
  EXPECT_FLOAT_EQ(desc->notes[1].start, 0.75f);
  EXPECT_FLOAT_EQ(desc->notes[2].start, 0.75f);
  EXPECT_NEAR(desc->notes[2].frequency, 392.0f, 0.1f);
  EXPECT_FLOAT_EQ(desc->notes[3].frequency, 100.0f);
  EXPECT_FLOAT_EQ(desc->notes[3].duration, 0.5f);
  // The first note of the second pass, right after the four beats of the first.
  EXPECT_FLOAT_EQ(desc->notes[4].start, 2.0f);
  EXPECT_EQ(desc->notes[4].wave, Waveform::Square);
}

// The note ends at 0.8 + 0.4 + 0.01 = 1.21 s, so 0.21 s, or 10080 frames, are folded back onto the
// start while the clip stays exactly 1 s long. In the track case, C4 takes one beat and D4 two,
// which at 60 beats per minute makes 3 s.
TEST(Synth, LoopableClipFoldsItsTailOntoTheStart) {
  // The note rings past the 1 s loop point; its tail must be heard at the start of the next pass.
  const ClipPtr clip = Render(R"({"duration": 1.0, "loopable": true,
      "notes": [{"start": 0.8, "duration": 0.4, "sustain": 1, "release": 0.01}]})");
  EXPECT_EQ(clip->frames(), kRate);
  EXPECT_GT(test::Rms(clip->Samples(), 0, 9000), 0.1);
  // This window lies between the end of the folded tail at frame 10080 and the note's start at
  // frame 38400, so nothing may sound in it.
  EXPECT_LT(test::Rms(clip->Samples(), 12000, 36000), 1e-6);
  // A looping track clip measures its own length from its steps.
  EXPECT_EQ(Render(R"({"loopable": true, "tempo": 60, "tracks": [{"sequence": "C4 D4:2"}]})")->frames(), 3 * kRate);
}

// Messages are matched as substrings, so some entries give only the part that matters. Together
// they fix the form: file, field path with its list index, the problem, and often the value found.
// Rewording a message in the parser means changing its entry here.
TEST(Synth, BadDataNamesTheFileAndField) {
  struct Case {
    const char* json;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {R"({"notes": [{"wave": "saw2"}]})",
       "fx/test.sfx.json: field \"notes[0].wave\": expected one of: sine, square, triangle, saw, noise; got \"saw2\""},
      {R"({"notes": [{}, {"atack": 0.1}]})",
       "fx/test.sfx.json: field \"notes[1].atack\": unknown field (known: wave, volume"},
      {R"({"notes": [{"volume": 2}]})", "field \"notes[0].volume\": expected a number from 0 to 1, got 2"},
      {R"({"notes": [{"volume": "loud"}]})", "field \"notes[0].volume\": expected a number, got \"loud\""},
      {R"({"notes": [{"frequency": 440, "note": "A4"}]})", "field \"notes[0].note\": give either frequency or note"},
      {R"({"notes": [{"note": "Z9"}]})", "field \"notes[0].note\": 'Z9' is not a note name"},
      {R"({"notes": [{"wave": "square", "frequency": 0}]})",
       "field \"notes[0].frequency\": a pitched wave needs a frequency"},
      {R"({"notes": [{"filter": {"type": "comb"}}]})",
       "field \"notes[0].filter.type\": expected one of: none, lowpass, highpass, bandpass; got \"comb\""},
      {R"({"tracks": [{"sequence": "C4 Q4:1"}]})", "field \"tracks[0].sequence\": step 'Q4:1'"},
      {R"({"tracks": [{"sequence": "C4:fast"}]})", "field \"tracks[0].sequence\": step 'C4:fast': length 'fast'"},
      {R"({"tracks": [{"wave": "sine"}]})", "field \"tracks[0].sequence\": missing"},
      {R"({"tracks": [{"sequence": "  "}]})", "field \"tracks[0].sequence\": is empty"},
      {R"({"notes": {"wave": "sine"}})", "fx/test.sfx.json: field \"notes\": expected a list, got {"},
      {R"({"notes": []})", "fx/test.sfx.json: no notes"},
      {R"({"loopable": true, "notes": [{}]})", "field \"duration\": a loopable clip needs a duration"},
      {R"({"notes": [{}],})", "fx/test.sfx.json: not valid JSON (line 1"},
      {R"([1, 2])", "fx/test.sfx.json: expected an object, got [1,2]"},
  };
  for (const Case& c : cases) {
    const std::string message = ParseError(c.json);
    EXPECT_NE(message.find(c.expected), std::string::npos) << c.json << "\n  gave: " << message;
  }
}

TEST(Synth, LoadClipReportsMissingAndUnknownFiles) {
  AudioError error;
  EXPECT_FALSE(LoadClip("nowhere/beep.sfx.json", kRate, error));
  EXPECT_EQ(error.message, "nowhere/beep.sfx.json: cannot open the file");
  // The suffix picks the loader, so an unknown one is reported as such even though this file does
  // not exist either.
  EXPECT_FALSE(LoadClip("nowhere/beep.ogg", kRate, error));
  EXPECT_NE(error.message.find("unknown clip type"), std::string::npos);
  // The directory goes, and so does the whole double suffix .sfx.json, not just its last part.
  EXPECT_EQ(ClipNameFromPath("assets/audio/jump.sfx.json"), "jump");
  EXPECT_EQ(ClipNameFromPath("fx/hit.wav"), "hit");
}

}  // namespace
}  // namespace tr

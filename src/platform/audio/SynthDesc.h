// The description of a synthesised clip (*.sfx.json): notes of simple waveforms with envelopes,
// sweeps and a filter. Plain data with defaults; SynthParser reads it and SynthRenderer plays it.
#pragma once

#include <vector>

namespace tr {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };
enum class FilterType { None, Lowpass, Highpass, Bandpass };

struct SynthEnvelope {
  float attack = 0.005f;  // rise from silence to full level, s
  float decay = 0.1f;     // fall from full level to `sustain`, s
  float sustain = 0.0f;   // level held while the note is on, 0..1 of full
  float release = 0.05f;  // fall to silence once the note ends, s
  float curve = 2.0f;     // shape of decay and release: 1 is a straight line, higher falls faster first
};

struct SynthFilter {
  FilterType type = FilterType::None;
  float cutoff = 1000.0f;    // corner (or centre, for band-pass) frequency at the note's start, Hz
  float cutoffEnd = 0.0f;    // corner frequency at the note's end, Hz; 0 keeps `cutoff`
  float resonance = 0.707f;  // filter Q: 0.707 is flat, higher rings at the corner
};

struct SynthNote {
  float start = 0.0f;     // onset from the clip's start, s
  float duration = 0.2f;  // time the note is held, s; the release tail follows it
  Waveform wave = Waveform::Sine;
  float frequency = 440.0f;   // pitch at the onset, Hz; for noise the sample-and-hold rate (0 = white)
  float frequencyEnd = 0.0f;  // pitch at the end of the hold, Hz (exponential sweep); 0 keeps `frequency`
  float volume = 0.5f;        // peak level, 0..1
  float duty = 0.5f;          // square wave: fraction of each cycle spent high
  float vibratoRate = 0.0f;   // pitch wobble speed, Hz
  float vibratoDepth = 0.0f;  // pitch wobble size, semitones
  float pan = 0.0f;           // stereo position: -1 left, 0 centre, 1 right
  SynthEnvelope envelope;
  SynthFilter filter;
  int seed = 1;  // noise generator seed: the same seed renders the same noise
};

struct SynthDesc {
  float volume = 1.0f;           // level of the whole clip, 0..1
  float duration = 0.0f;         // clip length, s; 0 = until the last note's release has ended
  bool loopable = false;         // tails past `duration` wrap onto the start, so the clip loops without a seam
  std::vector<SynthNote> notes;  // every note, tracks already expanded into notes
};

}  // namespace tr

/*
 * Turns the JSON text of a synthesised clip into a flat SynthDesc. Single notes go straight into
 * the list, while a track is expanded step by step into ordinary notes, with tempo, gate and
 * repeats already worked out, so the result holds no tracks. Both kinds share the same readers for
 * sound fields and pitch, and note names become Hz on the way in. Top-level fields are read first
 * because the tracks need the tempo. A failure yields nullopt, with the message in the caller's
 * error.
 */
#include "platform/audio/SynthParser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/data/JsonFieldReader.h"

namespace tr {
namespace {

constexpr float kMaxSeconds = 120.0f;      // longest note or clip we render, s
constexpr float kMaxFrequency = 20000.0f;  // Hz

// Sound fields shared by a single note and a track; pitch and timing are read by the callers.
void ReadSoundFields(JsonFieldReader& in, SynthNote& note, AudioError& error) {
  // The index is cast straight to Waveform, so these names must stay in the order of the enum. The
  // same holds for the filter types and FilterType below.
  const int wave = in.Choice("wave", {"sine", "square", "triangle", "saw", "noise"}, 0);
  note.wave = static_cast<Waveform>(wave);
  in.Number("volume", note.volume, 0.0f, 1.0f);
  in.Number("duty", note.duty, 0.01f, 0.99f);
  in.Number("vibratoRate", note.vibratoRate, 0.0f, 50.0f);
  in.Number("vibratoDepth", note.vibratoDepth, 0.0f, 12.0f);
  in.Number("pan", note.pan, -1.0f, 1.0f);
  in.Number("attack", note.envelope.attack, 0.0f, kMaxSeconds);
  in.Number("decay", note.envelope.decay, 0.0f, kMaxSeconds);
  in.Number("sustain", note.envelope.sustain, 0.0f, 1.0f);
  in.Number("release", note.envelope.release, 0.0f, kMaxSeconds);
  in.Number("curve", note.envelope.curve, 0.25f, 8.0f);
  in.Integer("seed", note.seed, 1, 2147483647);
  if (const nlohmann::json* filter = in.Object("filter")) {
    JsonFieldReader f(*filter, in.File(), in.Child("filter"), error.message);
    // A filter object without a type counts as a lowpass; leaving out the whole object keeps the
    // default of no filter.
    const int type = f.Choice("type", {"none", "lowpass", "highpass", "bandpass"}, 1);
    note.filter.type = static_cast<FilterType>(type);
    f.Number("cutoff", note.filter.cutoff, 10.0f, kMaxFrequency);
    f.Number("cutoffEnd", note.filter.cutoffEnd, 0.0f, kMaxFrequency);
    f.Number("resonance", note.filter.resonance, 0.1f, 20.0f);
    f.RejectUnknownFields();
  }
}

// Reads a pitch given either in Hz (`hzKey`) or as a note name (`nameKey`); both at once is an error.
void ReadPitch(JsonFieldReader& in, const char* hzKey, const char* nameKey, float& out) {
  if (in.Has(hzKey) && in.Has(nameKey))
    return in.Fail(nameKey, std::string("give either ") + hzKey + " or " + nameKey + ", not both");
  in.Number(hzKey, out, 0.0f, kMaxFrequency);
  std::string name;
  in.Text(nameKey, name);
  // Without a note name, the value in Hz or the caller's default stands.
  if (name.empty() || !in.Ok()) return;
  if (const auto f = NoteFrequency(name)) {
    out = *f;
  } else {
    in.Fail(nameKey, "'" + name + "' is not a note name (like A4, C#5 or Bb3)");
  }
}

// Shifts a frequency by equal-tempered semitones: 440 Hz bent by 12 gives 880, by -12 gives 220.
float Bend(float frequency, float semitones) { return frequency * std::exp2(semitones / 12.0f); }

// A pitched wave at 0 Hz is a constant level: a thump on the speaker rather than a sound.
void RequirePitch(JsonFieldReader& in, const SynthNote& note) {
  if (in.Ok() && note.wave != Waveform::Noise && !(note.frequency > 0.0f))
    in.Fail("frequency", "a pitched wave needs a frequency above 0 Hz (or a note name)");
}

void ReadNote(const nlohmann::json& json, const std::string& file, const std::string& path, SynthDesc& desc,
              AudioError& error) {
  JsonFieldReader in(json, file, path, error.message);
  SynthNote note;
  ReadSoundFields(in, note, error);
  // SynthNote defaults to 440 Hz, which would give noise a sample-and-hold rate. Noise with no
  // pitch of its own gets 0, meaning white noise. The waveform must be known by this point.
  if (note.wave == Waveform::Noise && !in.Has("frequency") && !in.Has("note")) note.frequency = 0.0f;
  ReadPitch(in, "frequency", "note", note.frequency);
  ReadPitch(in, "frequencyEnd", "noteEnd", note.frequencyEnd);
  RequirePitch(in, note);
  float bend = 0.0f;
  in.Number("bend", bend, -48.0f, 48.0f);
  // Bend is only another way to write the end pitch, so it is turned into one here, after the
  // start pitch is final. A bend of 0 counts as not given.
  if (bend != 0.0f) {
    if (in.Has("frequencyEnd") || in.Has("noteEnd"))
      return in.Fail("bend", "give either bend or an end pitch, not both");
    note.frequencyEnd = Bend(note.frequency, bend);
  }
  in.Number("start", note.start, 0.0f, kMaxSeconds);
  in.Number("duration", note.duration, 0.0f, kMaxSeconds);
  in.RejectUnknownFields();
  if (in.Ok()) desc.notes.push_back(note);
}

// One step of a sequence: "C4", "C4:2", "C4+E4+G4:0.5", "r:1", "x".
bool ReadStep(const std::string& token, float trackFrequency, std::vector<float>& pitches, float& beats,
              std::string& problem) {
  const size_t colon = token.find(':');
  // Without a colon the position is npos, and substr then returns the whole token.
  const std::string head = token.substr(0, colon);
  beats = 1.0f;
  if (colon != std::string::npos) {
    const std::string length = token.substr(colon + 1);
    char* end = nullptr;
    beats = std::strtof(length.c_str(), &end);
    // The end pointer catches trailing characters, as in "2x". Writing the test as !(beats > 0)
    // also rejects NaN, and the upper bound rejects infinity.
    if (length.empty() || *end != '\0' || !(beats > 0.0f) || beats > 64.0f) {
      problem = "step '" + token + "': length '" + length + "' is not a number of beats in (0, 64]";
      return false;
    }
  }
  pitches.clear();
  // A rest succeeds with no pitches: the caller adds no note but still moves time on by its beats.
  if (head == "r" || head == "-") return true;
  // Plays the track's own pitch, which suits noise hits, where a note name means little.
  if (head == "x") {
    pitches.push_back(trackFrequency);
    return true;
  }
  std::stringstream parts(head);
  std::string part;
  // Each part of a chord becomes one pitch, so "C4+E4+G4:0.5" gives three pitches that share half
  // a beat.
  while (std::getline(parts, part, '+')) {
    const auto f = NoteFrequency(part);
    if (!f) {
      problem = "step '" + token + "': '" + part + "' is not a note name (like A4, C#5 or Bb3), r (rest) or x";
      return false;
    }
    pitches.push_back(*f);
  }
  // Reached by a token such as ":2", which has a length but nothing before the colon.
  if (pitches.empty()) {
    problem = "step '" + token + "' has no note";
    return false;
  }
  return true;
}

// Expands a track into notes; returns its length in seconds.
float ReadTrack(const nlohmann::json& json, const std::string& file, const std::string& path, float tempo,
                SynthDesc& desc, AudioError& error) {
  JsonFieldReader in(json, file, path, error.message);
  SynthNote base;
  ReadSoundFields(in, base, error);
  if (base.wave == Waveform::Noise && !in.Has("frequency") && !in.Has("note")) base.frequency = 0.0f;
  ReadPitch(in, "frequency", "note", base.frequency);
  ReadPitch(in, "frequencyEnd", "noteEnd", base.frequencyEnd);
  RequirePitch(in, base);
  float bend = 0.0f;
  float gate = 0.9f;  // held part of each step
  float start = 0.0f;
  int repeat = 1;  // times the whole sequence plays
  std::string sequence;
  in.Number("bend", bend, -48.0f, 48.0f);
  in.Integer("repeat", repeat, 1, 1024);
  in.Number("gate", gate, 0.01f, 1.0f);
  in.Number("start", start, 0.0f, kMaxSeconds);
  if (!in.Has("sequence")) in.Fail("sequence", "missing (a text of steps such as \"C4 E4:2 r G4\")");
  in.Text("sequence", sequence);
  in.RejectUnknownFields();
  if (!in.Ok()) return 0.0f;

  // The caller limits tempo to 20..400, so the division is sound; 120 beats a minute gives 0.5 s
  // per beat.
  const float secondsPerBeat = 60.0f / tempo;
  std::vector<std::string> steps;
  {
    std::stringstream tokens(sequence);
    std::string token;
    while (tokens >> token) steps.push_back(token);
  }
  if (steps.empty()) {
    in.Fail("sequence", "is empty");
    return 0.0f;
  }
  std::vector<float> pitches;
  // Time begins at the track's start offset, so the returned length includes the silence before
  // the first step.
  float time = start;
  // The index wraps around the step list once per repeat, which needs the non-empty check above.
  // At tempo 120 and gate 0.9, "C4 E4:2 r G4" places C4 at 0 s held 0.45 s, E4 at 0.5 s held 0.9
  // s, a rest at 1.5 s and G4 at 2 s, and the track returns 2.5.
  for (size_t i = 0; i < steps.size() * static_cast<size_t>(repeat); ++i) {
    const std::string& token = steps[i % steps.size()];
    float beats = 1.0f;
    std::string problem;
    if (!ReadStep(token, base.frequency, pitches, beats, problem)) {
      in.Fail("sequence", problem);
      return 0.0f;
    }
    const float length = beats * secondsPerBeat;
    for (float pitch : pitches) {
      SynthNote note = base;
      note.start = time;
      // Gate shortens only the held part; time below advances by the full step, so the rhythm
      // stays the same at any gate.
      note.duration = length * gate;
      note.frequency = pitch;
      // A track sweeping from 440 to 220 Hz takes a step at 880 down to 440.
      if (bend != 0.0f) {
        note.frequencyEnd = Bend(pitch, bend);
      } else if (base.frequencyEnd > 0.0f) {
        // An end pitch set on the track sweeps every step by the same interval.
        note.frequencyEnd = base.frequency > 0.0f ? pitch * (base.frequencyEnd / base.frequency) : base.frequencyEnd;
      }
      desc.notes.push_back(note);
    }
    time += length;
    // Checked after each step, so a high repeat count stops soon after passing the limit instead
    // of expanding in full.
    if (time > kMaxSeconds) {
      in.Fail("sequence", "runs longer than " + std::to_string(static_cast<int>(kMaxSeconds)) + " s");
      return 0.0f;
    }
  }
  return time;
}

}  // namespace

// Accepts a letter in either case, an optional # or b, and one octave digit.
std::optional<float> NoteFrequency(std::string_view name) {
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G, from C
  if (name.size() < 2 || name.size() > 3) return std::nullopt;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitones[letter - 'A'];
  size_t at = 1;
  // The accidental may cross an octave: Cb4 is semitone -1 and comes out as B3, which the sum
  // below handles without a special case.
  if (name[at] == '#') {
    ++semitone;
    ++at;
  } else if (name[at] == 'b' && name.size() == 3) {
    --semitone;
    ++at;
  }
  // The length is compared first, so "C#" is rejected before the character past its end would be
  // read.
  if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) return std::nullopt;
  const int octave = name[at] - '0';
  // A4 gives (4 + 1) * 12 + 9 = 69, the 440 Hz reference; C4 gives 60, about 261.6 Hz.
  const int midi = (octave + 1) * 12 + semitone;
  return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

std::optional<SynthDesc> ParseSynth(const std::string& text, const std::string& source, AudioError& error) {
  const nlohmann::json json = ParseJsonText(text, source, error.message);
  if (json.is_discarded()) return std::nullopt;

  JsonFieldReader in(json, source, "", error.message);
  SynthDesc desc;
  float tempo = 120.0f;
  in.Number("volume", desc.volume, 0.0f, 1.0f);
  in.Number("duration", desc.duration, 0.0f, kMaxSeconds);
  in.Boolean("loopable", desc.loopable);
  in.Number("tempo", tempo, 20.0f, 400.0f);
  const nlohmann::json* notes = in.Array("notes", false);
  const nlohmann::json* tracks = in.Array("tracks", false);
  in.RejectUnknownFields();
  if (!in.Ok()) return std::nullopt;

  if (notes) {
    for (size_t i = 0; i < notes->size() && in.Ok(); ++i)
      ReadNote((*notes)[i], source, in.Child("notes", i), desc, error);
  }
  // Tracks play side by side, so the longest one sets the length, not their sum.
  float tracksLength = 0.0f;
  if (tracks) {
    for (size_t i = 0; i < tracks->size() && in.Ok(); ++i)
      tracksLength = std::max(tracksLength, ReadTrack((*tracks)[i], source, in.Child("tracks", i), tempo, desc, error));
  }
  if (!in.Ok()) return std::nullopt;
  if (desc.notes.empty()) {
    in.Fail("", "no notes: add a \"notes\" array or a \"tracks\" array with a sequence");
    return std::nullopt;
  }
  // A looping track clip lasts whole steps, so the loop point falls on the beat.
  if (desc.loopable && desc.duration == 0.0f) desc.duration = tracksLength;
  // For a one-shot clip 0 means until the last release ends, but a loop needs a fixed point to
  // wrap at. Single notes do not supply one, so a loopable clip without tracks must state its
  // duration.
  if (desc.loopable && desc.duration == 0.0f) {
    in.Fail("duration", "a loopable clip needs a duration (or tracks to measure one)");
    return std::nullopt;
  }
  return desc;
}

}  // namespace tr

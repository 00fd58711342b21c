// Reads a synthesised clip's JSON (*.sfx.json) into a SynthDesc, expanding note sequences.
// Every bad field is an error naming the file and the field; rendering is SynthRenderer's job.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/AudioError.h"
#include "platform/audio/SynthDesc.h"

namespace tr {

// Frequency of a note name such as "A4" (440 Hz), "C#5" or "Bb3" (octaves 0-9); nullopt if malformed.
std::optional<float> NoteFrequency(std::string_view name);

// Parses the JSON text of a synth clip; `source` names the file in messages.
//
// Top level: "volume", "duration", "loopable", "tempo" (beats per minute, for tracks), "notes" (an
// array of notes), "tracks" (an array of note sequences). A note has the fields of SynthNote with the
// envelope flattened ("attack", "decay", "sustain", "release", "curve"), "filter": {"type" (lowpass
// unless given), "cutoff", "cutoffEnd", "resonance"},
// "note"/"noteEnd" as names in place of "frequency"/"frequencyEnd", and "bend" (semitones over the hold).
// A track has the same sound fields, "sequence" ("C4 E4:2 r:1 C4+E4+G4:4 x:0.5": pitch or chord, rest
// r, or x for the track's own frequency, each with an optional length in beats), "repeat" (times the
// sequence plays), "gate" (the held part of each step, 0..1) and "start" (s).
std::optional<SynthDesc> ParseSynth(const std::string& text, const std::string& source, AudioError& error);

}  // namespace tr

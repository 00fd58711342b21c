// Renders a SynthDesc to an AudioClip at a given rate, once, at load time.
// The output is deterministic (noise comes from each note's seed); nothing here runs while mixing.
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthDesc.h"

namespace tr {

/// Length in seconds the rendered clip will have: `duration` if set, else the end of the last release.
double SynthLength(const SynthDesc& desc);

/// Renders every note and sums them; mono unless a note is panned, then stereo. Samples are limited to
/// [-1, 1]. `sampleRate` must be positive (asserted).
ClipPtr RenderSynth(const SynthDesc& desc, const std::string& name, int sampleRate);

}  // namespace tr

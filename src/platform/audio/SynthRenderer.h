// Renders a SynthDesc to an AudioClip at a given rate, once: the clip renders its samples on first use.
// The output is deterministic (noise comes from each note's seed); nothing here runs while mixing.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthDesc.h"

namespace tr {

// Length in seconds the rendered clip will have: `duration` if set, else the end of the last release.
double SynthLength(const SynthDesc& desc);

// The clip of `desc`: every note summed, mono unless a note is panned, then stereo, samples limited to
// [-1, 1]. Its length is known at once; the samples are rendered the first time they are asked for.
// `sampleRate` must be positive (asserted).
ClipPtr RenderSynth(const SynthDesc& desc, const std::string& name, int sampleRate);

// The interleaved samples RenderSynth's clip holds, rendered now.
std::vector<float> RenderSynthSamples(const SynthDesc& desc, int sampleRate);

}  // namespace tr

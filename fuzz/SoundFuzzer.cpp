// Fuzzes the synthesised-sound loader: any bytes as a .sfx.json file. A sound that parses is rendered,
// so a length or a note the parser lets through cannot take the machine when it first plays.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/audio/SynthParser.h"
#include "platform/audio/SynthRenderer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  tr::AudioError error;
  if (const auto desc = tr::ParseSynth(text, "fuzz.sfx.json", error)) {
    const std::vector<float> samples = tr::RenderSynthSamples(*desc, 48000);
    for (float s : samples) {
      if (!(s == s)) __builtin_trap();  // NaN would reach the speakers as a crack
    }
  } else if (error.message.empty()) {
    __builtin_trap();  // a refusal always says why
  }
  return 0;
}

// Fuzzes the mixer loader: any bytes as a .mixer.json file. A mixer that loads has each of its
// exposed parameters set the way the sound switches set them (0 and -80 dB).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/audio/MixerLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  tr::AudioError error;
  std::optional<tr::AudioMixer> mixer = tr::ParseMixer(text, "fuzz.mixer.json", error);
  if (!mixer) {
    if (error.message.empty()) __builtin_trap();
    return 0;
  }
  for (const char* name : {"sfxVolume", "musicVolume", "Master", ""}) {
    mixer->SetFloat(name, -80.0f);
    mixer->SetFloat(name, 0.0f);
  }
  return 0;
}

// Fuzzes the WAV decoder: any bytes as a .wav file, decoded at the file's own rate and resampled to the
// mixer's.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/audio/WavCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  for (const int rate : {0, 48000}) {
    tr::AudioError error;
    if (!tr::ParseWav(bytes, "fuzz.wav", "fuzz", rate, error) && error.message.empty()) __builtin_trap();
  }
  return 0;
}

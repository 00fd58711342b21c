// The error type of the audio library: a message naming the file and what is wrong with it.
// Loaders return a null/empty result and fill one of these; nothing in tr_audio throws to its caller.
#pragma once

#include <string>

namespace tr {

struct AudioError {
  std::string message;  // e.g. "audio/jump.wav: fmt chunk: 24-bit samples; only 16-bit PCM is supported"
};

}  // namespace tr

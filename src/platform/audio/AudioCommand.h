// The messages the game thread sends to the mixing (one small, trivially copyable record each).
// They carry no strings and no owning pointers, so passing them never allocates or frees.
#pragma once

#include <cstdint>
#include <type_traits>

namespace tr {

class AudioClip;

using VoiceId = uint32_t;  // 0 is never a voice

enum class AudioCommandType : uint8_t {
  Start,         // voice, clip, group, value = volume, loop
  Stop,          // voice: fade out quickly, then finish
  SetVolume,     // voice, value = volume
  SetGroupGain,  // group, value = linear gain (the product along the group's parents)
  SetPaused,     // value: 1 pauses every voice in place, 0 resumes
};

struct AudioCommand {
  AudioCommandType type = AudioCommandType::Start;
  bool loop = false;
  int group = 0;
  VoiceId voice = 0;
  float value = 1.0f;
  const AudioClip* clip = nullptr;  // kept alive by the sender until the voice is reported finished
};

static_assert(std::is_trivially_copyable_v<AudioCommand>);

}  // namespace tr

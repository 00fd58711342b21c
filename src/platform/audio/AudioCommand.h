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

  // One for each message, so that every backend words them the same way.
  static AudioCommand StartVoice(VoiceId voice, const AudioClip* clip, int group, float volume, bool loop) {
    return {AudioCommandType::Start, loop, group, voice, volume, clip};
  }
  static AudioCommand StopVoice(VoiceId voice) { return {AudioCommandType::Stop, false, 0, voice, 1.0f, nullptr}; }
  static AudioCommand VoiceVolume(VoiceId voice, float volume) {
    return {AudioCommandType::SetVolume, false, 0, voice, volume, nullptr};
  }
  static AudioCommand GroupGain(int group, float gain) {
    return {AudioCommandType::SetGroupGain, false, group, 0, gain, nullptr};
  }
  static AudioCommand Paused(bool paused) {
    return {AudioCommandType::SetPaused, false, 0, 0, paused ? 1.0f : 0.0f, nullptr};
  }
};

static_assert(std::is_trivially_copyable_v<AudioCommand>);

}  // namespace tr

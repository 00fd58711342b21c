#include "platform/audio/SdlAudioBackend.h"

#include "platform/audio/SpscQueue.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/sdl/SdlLibrary.h"

namespace tr {

struct SdlAudioBackend::Shared {
  Shared(int sampleRate, int voices)
      : mixer(sampleRate, voices),
        commands(static_cast<size_t>(voices) * 8),
        finished(static_cast<size_t>(voices) * 2) {}

  VoiceMixer mixer;                  // touched only by the device thread once the device runs
  SpscQueue<AudioCommand> commands;  // game thread -> device thread
  SpscQueue<VoiceId> finished;       // device thread -> game thread
};

void SdlAudioBackend::MixCallback(void* backend, uint8_t* stream, int bytes) {
  Shared& shared = *static_cast<SdlAudioBackend*>(backend)->shared_;
  AudioCommand command;
  while (shared.commands.TryPop(command)) shared.mixer.Apply(command);
  const int frames = bytes / static_cast<int>(sizeof(float) * VoiceMixer::kChannels);
  shared.mixer.Mix(reinterpret_cast<float*>(stream), frames);
  shared.mixer.ReleaseFinished([&](VoiceId id) { return shared.finished.TryPush(id); });
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const SdlAudioSettings& settings, AudioError& error) {
  std::string loadError;
  const SdlApi* api = LoadSdl(loadError);
  if (api == nullptr) {
    error.message = "SDL audio: " + loadError;
    return nullptr;
  }
  const SdlApi& sdl = *api;
  if (!settings.driver.empty()) sdl.SetHint(SDL_HINT_AUDIODRIVER, settings.driver.c_str());
  if (sdl.InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error.message = std::string("SDL audio: ") + sdl.GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = settings.sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = VoiceMixer::kChannels;
  want.samples = static_cast<Uint16>(settings.bufferFrames);
  want.callback = MixCallback;
  // The device opens paused, so its thread does not call back before the state it reads exists.
  auto backend = std::make_unique<SdlAudioBackend>(OpenKey{});
  want.userdata = backend.get();
  SDL_AudioSpec have{};
  // The device's own rate avoids SDL resampling the whole mix; format and channels we need exact, and
  // SDL converts them if the hardware differs.
  const SDL_AudioDeviceID device =
      sdl.OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device == 0) {
    error.message = std::string("SDL audio: cannot open the default output device: ") + sdl.GetError();
    sdl.QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  backend->sdl_ = api;
  backend->device_ = device;
  backend->sampleRate_ = have.freq;
  const char* driver = sdl.GetCurrentAudioDriver();
  backend->driver_ = driver != nullptr ? driver : "";
  backend->shared_ = std::make_unique<Shared>(have.freq, settings.voices);
  sdl.PauseAudioDevice(device, 0);
  return backend;
}

SdlAudioBackend::SdlAudioBackend(OpenKey) {}

SdlAudioBackend::~SdlAudioBackend() {
  // Closing waits for a callback in progress; only then may the shared state go.
  if (device_ != 0) sdl_->CloseAudioDevice(device_);
  shared_.reset();
  if (sdl_ != nullptr) sdl_->QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Flush() {
  size_t sent = 0;
  while (sent < pending_.size() && shared_->commands.TryPush(pending_[sent])) ++sent;
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(sent));
}

void SdlAudioBackend::Send(const AudioCommand& command) {
  // Keep the order: nothing jumps ahead of commands still waiting for room.
  if (!pending_.empty()) Flush();
  if (pending_.empty() && shared_->commands.TryPush(command)) return;
  pending_.push_back(command);
}

void SdlAudioBackend::StartVoice(const VoiceStart& start) {
  Send(AudioCommand::StartVoice(start.voice, start.clip, start.group, start.volume, start.loop));
}

void SdlAudioBackend::StopVoice(VoiceId voice) { Send(AudioCommand::StopVoice(voice)); }

void SdlAudioBackend::SetVoiceVolume(VoiceId voice, float volume) { Send(AudioCommand::VoiceVolume(voice, volume)); }

void SdlAudioBackend::SetGroupGain(int group, float gain) { Send(AudioCommand::GroupGain(group, gain)); }

void SdlAudioBackend::SetPaused(bool paused) {
  Send(AudioCommand::Paused(paused));
  // A paused device also stops calling back, which saves the work of mixing silence while the game is
  // in the background. The command still goes first so the mixer agrees once the device resumes.
  sdl_->PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioBackend::Advance(double) {
  // The device keeps its own clock; a frame only has to hand over what is waiting.
  Flush();
}

void SdlAudioBackend::CollectFinished(std::vector<VoiceId>& finished) {
  VoiceId id = 0;
  while (shared_->finished.TryPop(id)) finished.push_back(id);
}

}  // namespace tr

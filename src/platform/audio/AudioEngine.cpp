#include "platform/audio/AudioEngine.h"

#include <algorithm>
#include <cstdio>

#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/audio/OfflineAudioBackend.h"
#ifdef TR_HAVE_SDL_AUDIO
#include "platform/audio/SdlAudioBackend.h"
#endif
#ifdef TR_HAVE_WEB_AUDIO
#include "platform/web/WebAudioBackend.h"
#endif

namespace tr {
namespace {

// Voices that have been told to stop still hold a mixer slot while they fade; the mixer makes room
// for that many again, so a burst of stops never blocks new sounds.
constexpr int kSlotsPerVoice = 2;

std::unique_ptr<AudioBackend> MakeBackend(const AudioEngineSettings& s, std::string& warning) {
  const int slots = s.maxVoices * kSlotsPerVoice;
  switch (s.output) {
    case AudioOutput::Offline: return std::make_unique<OfflineAudioBackend>(s.sampleRate, slots);
    case AudioOutput::Device: {
#if defined(TR_HAVE_WEB_AUDIO)
      static_cast<void>(warning);  // a page always has Web Audio (the page checks before it starts the game)
      return std::make_unique<web::WebAudioBackend>(s.sampleRate, slots);
#elif defined(TR_HAVE_SDL_AUDIO)
      AudioError error;
      SdlAudioSettings sdl;
      sdl.sampleRate = s.sampleRate;
      sdl.bufferFrames = s.bufferFrames;
      sdl.voices = slots;
      sdl.driver = s.deviceDriver;
      if (auto device = SdlAudioBackend::Open(sdl, error)) return device;
      warning = "audio: " + error.message + "; playing without sound";
#else
      warning = "audio: this build has no sound device support; playing without sound";
#endif
      break;
    }
    case AudioOutput::Headless: break;
  }
  return std::make_unique<HeadlessAudioBackend>(s.sampleRate);
}

AudioEngineSettings Checked(AudioEngineSettings s) {
  s.maxVoices = std::clamp(s.maxVoices, 1, 256);
  s.sampleRate = std::clamp(s.sampleRate, 8000, 192000);
  s.bufferFrames = std::clamp(s.bufferFrames, 64, 8192);
  return s;
}

}  // namespace

AudioEngine::AudioEngine(const AudioEngineSettings& settings)
    : settings_(Checked(settings)), mixer_(std::make_shared<AudioMixer>()) {
  std::string warning;
  backend_ = MakeBackend(settings_, warning);
  if (!warning.empty()) Warn(warning);
  SyncGroupGains(true);
}

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend, const AudioEngineSettings& settings)
    : settings_(Checked(settings)), mixer_(std::make_shared<AudioMixer>()), backend_(std::move(backend)) {
  SyncGroupGains(true);
}

AudioEngine::~AudioEngine() {
  // The backend may still be reading clips on its own thread: close it before the voices let go.
  backend_.reset();
}

void AudioEngine::Warn(const std::string& message) {
  if (settings_.warn) {
    settings_.warn(message);
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}

VoiceId AudioEngine::Play(int source, const ClipPtr& clip, const PlayParams& params) {
  for (Voice& v : voices_) {
    if (v.source == source && !v.oneShot && !v.stopping) StopVoice(v);
  }
  return Start(source, clip, params.group, params.volume, params.loop, false);
}

VoiceId AudioEngine::PlayOneShot(int source, const ClipPtr& clip, std::string_view group, float volume) {
  return Start(source, clip, group, volume, false, true);
}

VoiceId AudioEngine::Start(int source, const ClipPtr& clip, std::string_view group, float volume, bool loop,
                           bool oneShot) {
  if (!clip || clip->frames() == 0) return 0;
  if (!MakeRoom()) {
    if (warned_.insert("voices").second)
      Warn("audio: all " + std::to_string(settings_.maxVoices) + " voices hold looping sounds; '" + clip->name() +
           "' and further sounds past the limit are dropped");
    return 0;
  }
  SyncGroupGains(false);
  // A clip made on first use renders here rather than on a mixing thread.
  if (backend_->ReadsSamples()) clip->Samples();
  Voice voice;
  voice.id = nextVoice_++;
  if (nextVoice_ == 0) nextVoice_ = 1;
  voice.source = source;
  voice.clip = clip;
  voice.group = std::string(group);
  voice.groupIndex = ResolveGroup(group, *clip);
  voice.oneShot = oneShot;
  voice.loop = loop;
  voices_.push_back(std::move(voice));

  const Voice& v = voices_.back();
  VoiceStart start;
  start.voice = v.id;
  start.clip = v.clip.get();
  start.source = source;
  start.group = v.groupIndex;
  start.groupName = mixer_->Group(v.groupIndex).name;
  start.volume = std::clamp(volume, 0.0f, 1.0f);
  start.loop = loop;
  start.oneShot = oneShot;
  backend_->StartVoice(start);
  return v.id;
}

int AudioEngine::ResolveGroup(std::string_view group, const AudioClip& clip) {
  if (group.empty()) return mixer_->Root();
  const int index = mixer_->FindGroup(group);
  if (index >= 0) return index;
  if (warned_.insert("group:" + std::string(group)).second)
    Warn("audio: the mixer has no group '" + std::string(group) + "'; '" + clip.name() + "' plays through '" +
         mixer_->Group(mixer_->Root()).name + "'");
  return mixer_->Root();
}

bool AudioEngine::MakeRoom() {
  const auto live = std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping; });
  if (live >= settings_.maxVoices) {
    // The oldest sound that would end by itself gives way; looping sounds are kept, they are usually music.
    const auto oldest =
        std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping && !v.loop; });
    if (oldest == voices_.end()) return false;
    StopVoice(*oldest);
  }
  // Stopped voices fading out still fill mixer slots until the backend reports them.
  return static_cast<int>(voices_.size()) < settings_.maxVoices * kSlotsPerVoice;
}

void AudioEngine::StopVoice(Voice& voice) {
  voice.stopping = true;
  backend_->StopVoice(voice.id);
}

void AudioEngine::Stop(int source) {
  for (Voice& v : voices_) {
    if (v.source == source && !v.stopping) StopVoice(v);
  }
}

void AudioEngine::SetVolume(int source, float volume) {
  for (const Voice& v : voices_) {
    if (v.source == source && !v.oneShot && !v.stopping) backend_->SetVoiceVolume(v.id, std::clamp(volume, 0.0f, 1.0f));
  }
}

bool AudioEngine::IsPlaying(int source) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source && !v.stopping; });
}

bool AudioEngine::IsVoicePlaying(VoiceId voice) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice && !v.stopping; });
}

int AudioEngine::ActiveVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping; }));
}

void AudioEngine::Pause() {
  if (paused_) return;
  paused_ = true;
  backend_->SetPaused(true);
}

void AudioEngine::Resume() {
  if (!paused_) return;
  paused_ = false;
  backend_->SetPaused(false);
}

void AudioEngine::Update(double gameTime) {
  SyncGroupGains(false);
  backend_->Advance(gameTime);
  finished_.clear();
  backend_->CollectFinished(finished_);
  if (finished_.empty()) return;
  std::erase_if(voices_,
                [&](const Voice& v) { return std::find(finished_.begin(), finished_.end(), v.id) != finished_.end(); });
}

void AudioEngine::SetMixer(std::shared_ptr<AudioMixer> mixer) {
  mixer_ = mixer ? std::move(mixer) : std::make_shared<AudioMixer>();
  // The mixing knows a voice's group by index only: a voice whose group moved would take another
  // group's volume, so it stops instead.
  for (Voice& v : voices_) {
    if (v.stopping) continue;
    const int found = v.group.empty() ? mixer_->Root() : mixer_->FindGroup(v.group);
    const int index = found >= 0 ? found : mixer_->Root();
    if (index != v.groupIndex) StopVoice(v);
  }
  SyncGroupGains(true);
}

void AudioEngine::SyncGroupGains(bool force) {
  if (!force && mixer_->Revision() == mixerRevision_) return;
  mixerRevision_ = mixer_->Revision();
  const auto count = static_cast<size_t>(mixer_->GroupCount());
  if (force) sentGains_.assign(static_cast<size_t>(AudioMixer::kMaxGroups), -1.0f);
  for (size_t g = 0; g < sentGains_.size(); ++g) {
    // Groups past this mixer's count stay open, so nothing routed there by mistake goes silent unseen.
    const float gain = g < count ? mixer_->GroupGain(static_cast<int>(g)) : 1.0f;
    if (gain == sentGains_[g]) continue;
    sentGains_[g] = gain;
    backend_->SetGroupGain(static_cast<int>(g), gain);
  }
}

ClipPtr AudioEngine::LoadClip(const std::filesystem::path& path, AudioError& error) {
  return clips_.Get(path, SampleRate(), error);
}

const HeadlessAudioBackend* AudioEngine::Headless() const {
  return dynamic_cast<const HeadlessAudioBackend*>(backend_.get());
}

}  // namespace tr

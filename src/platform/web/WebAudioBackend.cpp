#include "platform/web/WebAudioBackend.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/web/WebPage.h"

// clang-format off
EM_JS(int, tr_js_audio_open, (int rate), {
  var Context = typeof AudioContext !== 'undefined' ? AudioContext : (typeof webkitAudioContext !== 'undefined' ? webkitAudioContext : null);
  if (!Context) return 0;
  try {
    Module['tumblerunAudio'] = new Context({sampleRate: rate, latencyHint: 'interactive'});
  } catch (e) {
    return 0;
  }
  return 1;
});
EM_JS(double, tr_js_audio_time, (), {
  var context = Module['tumblerunAudio'];
  return context && context.state === 'running' ? context.currentTime : -1;
});
EM_JS(void, tr_js_audio_queue, (const float* planar, int frames, int rate, double when), {
  var context = Module['tumblerunAudio'];
  var buffer = context.createBuffer(2, frames, rate);
  var start = planar >> 2;
  buffer.copyToChannel(HEAPF32.subarray(start, start + frames), 0);
  buffer.copyToChannel(HEAPF32.subarray(start + frames, start + 2 * frames), 1);
  var source = context.createBufferSource();
  source.buffer = buffer;
  source.connect(context.destination);
  source.start(when);
});
EM_JS(void, tr_js_audio_resume, (), {
  var context = Module['tumblerunAudio'];
  if (context && context.state === 'suspended') context.resume();
});
EM_JS(void, tr_js_audio_close, (), {
  var context = Module['tumblerunAudio'];
  if (context) context.close();
  Module['tumblerunAudio'] = null;
});
// clang-format on

namespace tr::web {

namespace {

constexpr double kLead = 0.12;           // s of sound queued ahead of the audio clock
constexpr int kBlockFrames = 1024;       // frames per queued buffer
constexpr double kMaxSilentStep = 0.25;  // s: a long frame before the context exists does not skip far

}  // namespace

WebAudioBackend::WebAudioBackend(int sampleRate, int voices)
    : mixer_(sampleRate, voices),
      interleaved_(static_cast<std::size_t>(kBlockFrames) * VoiceMixer::kChannels),
      planar_(static_cast<std::size_t>(kBlockFrames) * 2) {}

WebAudioBackend::~WebAudioBackend() {
  if (open_) tr_js_audio_close();
}

void WebAudioBackend::StartVoice(const VoiceStart& start) {
  mixer_.Apply(AudioCommand::StartVoice(start.voice, start.clip, start.group, start.volume, start.loop));
}

void WebAudioBackend::StopVoice(VoiceId voice) { mixer_.Apply(AudioCommand::StopVoice(voice)); }

void WebAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
  mixer_.Apply(AudioCommand::VoiceVolume(voice, volume));
}

void WebAudioBackend::SetGroupGain(int group, float gain) { mixer_.Apply(AudioCommand::GroupGain(group, gain)); }

// The page suspends the audio context itself the moment it is hidden; this keeps the voices in place.
void WebAudioBackend::SetPaused(bool paused) { mixer_.Apply(AudioCommand::Paused(paused)); }

void WebAudioBackend::MixInto(int frames, bool queue) {
  mixer_.Mix(interleaved_.data(), frames);
  if (!queue) return;
  for (int i = 0; i < frames; ++i) {
    planar_[static_cast<std::size_t>(i)] = interleaved_[static_cast<std::size_t>(2 * i)];
    planar_[static_cast<std::size_t>(frames + i)] = interleaved_[static_cast<std::size_t>(2 * i + 1)];
  }
  tr_js_audio_queue(planar_.data(), frames, mixer_.sampleRate(), scheduledUntil_);
  scheduledUntil_ += static_cast<double>(frames) / mixer_.sampleRate();
}

void WebAudioBackend::Advance(double gameTime) {
  // Nothing before the first frame has been shown: making a context takes the browser a while, and the
  // first mix of the menu's music synthesises it.
  if (WebPage::Get().framesShown() == 0) {
    lastGameTime_ = gameTime;
    return;
  }
  if (!open_ && WebPage::Get().UserActivated()) open_ = tr_js_audio_open(mixer_.sampleRate()) != 0;
  // A context the browser made suspended (or that was suspended while the page was away) plays again.
  if (open_ && !WebPage::Get().away()) tr_js_audio_resume();
  const double now = open_ ? tr_js_audio_time() : -1.0;
  if (now < 0.0) {
    // No sound yet (or the context is suspended): the voices move on in silence with game time.
    if (!open_ && lastGameTime_ >= 0.0) {
      const double step = std::min(gameTime - lastGameTime_, kMaxSilentStep);
      int frames = static_cast<int>(std::lround(step * mixer_.sampleRate()));
      while (frames > 0) {
        const int block = std::min(frames, kBlockFrames);
        MixInto(block, false);
        frames -= block;
      }
    }
    lastGameTime_ = gameTime;
    return;
  }
  // Behind the clock (the first block, or frames that came late): start again just ahead of it.
  if (scheduledUntil_ < now) scheduledUntil_ = now + 0.01;
  while (scheduledUntil_ < now + kLead) MixInto(kBlockFrames, true);
}

void WebAudioBackend::CollectFinished(std::vector<VoiceId>& finished) {
  mixer_.ReleaseFinished([&](VoiceId id) {
    finished.push_back(id);
    return true;
  });
}

}  // namespace tr::web

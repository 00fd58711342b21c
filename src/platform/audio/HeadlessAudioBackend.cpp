/*
 * Simulates playback by counting down each voice's clip length as game time advances. Voices that
 * end by time or by StopVoice wait in finished_ until CollectFinished hands them over.
 */
#include "platform/audio/HeadlessAudioBackend.h"

#include "platform/audio/AudioClip.h"

namespace tr {

void HeadlessAudioBackend::StartVoice(const VoiceStart& start) {
  if (played_.size() == kKeptSounds) played_.pop_front();
  played_.push_back({now_, start.clip->name(), start.source, std::string(start.groupName), start.oneShot, start.loop});
  ++playedCount_;
  voices_[start.voice] = Voice{start.clip->Duration(), start.loop};
}

void HeadlessAudioBackend::StopVoice(VoiceId voice) {
  if (voices_.erase(voice) > 0) finished_.push_back(voice);
}

void HeadlessAudioBackend::Advance(double gameTime) {
  const double elapsed = gameTime > now_ ? gameTime - now_ : 0.0;
  // The clock moves on before the pause test, so time spent paused is not charged to the voices on
  // resuming.
  now_ += elapsed;
  if (paused_ || elapsed <= 0.0) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    // A looping voice may go below zero here; it ends through StopVoice alone.
    it->second.remaining -= elapsed;
    if (!it->second.loop && it->second.remaining <= 0.0) {
      finished_.push_back(it->first);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

void HeadlessAudioBackend::CollectFinished(std::vector<VoiceId>& finished) {
  finished.insert(finished.end(), finished_.begin(), finished_.end());
  finished_.clear();
}

}  // namespace tr

/*
 * Turns requests on a scene object into calls on the world's AudioSystem, under an id taken when
 * the first sound starts. Play and PlayOneShot check the clip and CanPlay before asking for that
 * id, while Stop and isPlaying look the system up without taking one. Enabling may start the clip,
 * and disabling stops the source.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace tr {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("output", &AudioSource::output)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop);
}

// Enabled-and-active rather than "OnEnable has run": during a scene load an earlier object's OnCreate may
// start a source whose own hooks have not run yet, and that sound should not be lost.
bool AudioSource::CanPlay() const { return enabled() && !object().destroyed() && object().activeInHierarchy(); }

AudioSystem* AudioSource::System() {
  AudioSystem* system = world().service<AudioSystem>();
  // A replaced system means a fresh id, since the old one was counted by another engine; 0 means
  // none was taken yet.
  if (system && (system != idOwner_ || sourceId_ == 0)) {
    idOwner_ = system;
    sourceId_ = system->NewSource();
  }
  return system;
}

void AudioSource::Play() {
  if (!clip || !CanPlay()) return;
  if (AudioSystem* system = System()) system->Play(sourceId_, *clip, output, volume, loop);
}

void AudioSource::Stop() {
  AudioSystem* system = world().service<AudioSystem>();
  // Before the first sound idOwner_ is null, so nothing is stopped. It is compared here and not
  // dereferenced.
  if (system && system == idOwner_) system->Stop(sourceId_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClipFile>& oneShot) {
  if (!oneShot || !CanPlay()) return;
  if (AudioSystem* system = System()) system->PlayOneShot(sourceId_, *oneShot, output, volume);
}

bool AudioSource::isPlaying() const {
  const AudioSystem* system = world().service<AudioSystem>();
  return system && system == idOwner_ && system->IsPlaying(sourceId_);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void RegisterAudioComponents(ComponentRegistry& registry) { registry.Register<AudioSource>("AudioSource"); }

}  // namespace tr

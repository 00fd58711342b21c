#include "audio/SoundManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"

namespace tr {

SingleInstance<SoundManager> SoundManager::instance;

void SoundManager::Describe(TypeBuilder<SoundManager>& t) {
  t.Field("SFX", &SoundManager::SFX)
      .Field("Music", &SoundManager::Music)
      .Field("mainMixer", &SoundManager::mainMixer)
      .Field("win", &SoundManager::win)
      .Field("lost", &SoundManager::lost);
}

void SoundManager::OnCreate() { instance = this; }

void SoundManager::PlaySound(const std::shared_ptr<const AudioClipFile>& clip) {
  if (AudioSource* sfx = SFX.get(); sfx && clip) sfx->PlayOneShot(clip);
}

void PlaySoundAnimEvent::Describe(TypeBuilder<PlaySoundAnimEvent>& t) {
  t.Field("clips", &PlaySoundAnimEvent::clips)
      .Operation("PlaySound", &PlaySoundAnimEvent::PlaySound)
      .Operation("PlaySoundFromArray", &PlaySoundAnimEvent::PlaySoundFromArray);
}

void PlaySoundAnimEvent::OnCreate() { audioSource = object().GetComponent<AudioSource>(); }

void PlaySoundAnimEvent::PlaySound() {
  if (AudioSource* source = audioSource.get()) source->Play();
}

void PlaySoundAnimEvent::PlaySoundFromArray(int index) {
  // An index outside the list plays nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= clips.size()) return;
  if (AudioSource* source = audioSource.get()) source->PlayOneShot(clips[static_cast<std::size_t>(index)]);
}

}  // namespace tr

#include "audio/SoundManager.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"

namespace tr {

SingleInstance<SoundManager> SoundManager::instance;

void SoundManager::Describe(TypeBuilder<SoundManager>& t) {
  t.Field("SFX", &SoundManager::SFX)
      .Field("Music", &SoundManager::Music)
      .Field("mainMixer", &SoundManager::mainMixer)
      .Field("win", &SoundManager::win)
      .Field("lost", &SoundManager::lost);
}

namespace {
constexpr float kSwitchOnDb = 0.0f;  // a sound switch's levels (UISettings)
constexpr float kSwitchOffDb = -80.0f;
}  // namespace

void SoundManager::OnCreate() {
  instance = this;
  ApplySavedSwitches();
}

void SoundManager::ApplySavedSwitches() {
  // The sound switches live in the menu, but a game started straight in a level must honour them too:
  // every mixer parameter saved under its own name (a switch's key) takes the switch's level. Parameters
  // never saved keep the mixer's own level.
  const PrefsStore* prefs = world().service<PrefsStore>();
  if (!prefs || !mainMixer) return;
  for (const MixerParameter& parameter : mainMixer->mixer()->parameters()) {
    const std::int32_t saved = prefs->GetInt(parameter.name, 1);
    if (saved != prefs->GetInt(parameter.name, 2)) continue;  // absent: the two defaults differ
    mainMixer->SetFloat(parameter.name, saved == 1 ? kSwitchOnDb : kSwitchOffDb);
  }
}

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

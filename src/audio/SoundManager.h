// SoundManager: the scene's one sound manager. Plays effects as one-shots through its effects source and
// holds the mixer that the sound switches drive and the two end-of-match jingles.
// PlaySoundAnimEvent: lets animation events play sounds in step with an animation.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioAssets.h"
#include "platform/core/SingleInstance.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

class AudioSource;

class SoundManager : public Component {
 public:
  static SingleInstance<SoundManager> instance;

  Ref<AudioSource> SFX;    // effects, as one-shots
  Ref<AudioSource> Music;  // plays as its scene data says
  std::shared_ptr<const AudioMixerFile> mainMixer;
  std::shared_ptr<const AudioClipFile> win;
  std::shared_ptr<const AudioClipFile> lost;

  static void Describe(TypeBuilder<SoundManager>& t);
  void PlaySound(const std::shared_ptr<const AudioClipFile>& clip);

 protected:
  void OnCreate() override;

 private:
  void ApplySavedSwitches();
};

class PlaySoundAnimEvent : public Component {
 public:
  std::vector<std::shared_ptr<const AudioClipFile>> clips;
  Ref<AudioSource> audioSource;

  static void Describe(TypeBuilder<PlaySoundAnimEvent>& t);
  void PlaySound();
  void PlaySoundFromArray(int index);

 protected:
  void OnCreate() override;
};

}  // namespace tr

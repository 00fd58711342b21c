// AudioSource: a sound emitter on a scene object. Plays its own clip (Play), or any clip as overlapping
// one-shots that do not stop what it already plays (PlayOneShot), through a group of the mixer.
// It only asks the world's AudioSystem; with no such service every call does nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

class AudioSystem;
struct AudioClipFile;  // asset "audio/fall.sfx.json" or a .wav

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClipFile> clip;  // the source's own clip, an asset path in data; null plays nothing
  std::string output = "SFX";                 // mixer group; an unknown name plays through the root (one warning)
  float volume = 1.0f;                        // level 0..1, on top of the group's; one-shots use it too
  bool loop = false;                          // the own clip repeats until Stop
  bool playOnAwake = false;                   // start the own clip whenever the source is enabled (load, spawn)

  // Fields as above; operations "Play" and "Stop" for data (buttons, animation events).
  static void Describe(TypeBuilder<AudioSource>& t);

  // Plays the own clip from its start, replacing what the own clip was playing; one-shots go on.
  // Does nothing while the source is disabled or its object inactive.
  void Play();
  // Stops everything this source plays, one-shots included, with a short fade.
  void Stop();
  // Plays `oneShot` once through `output` at `volume`, alongside anything already playing.
  void PlayOneShot(const std::shared_ptr<const AudioClipFile>& oneShot);
  // True while the own clip or any one-shot of this source sounds (also while the audio is paused).
  bool isPlaying() const;

 protected:
  void OnEnable() override;
  // A disabled or destroyed source falls silent, so sounds never outlive their object.
  void OnDisable() override;

 private:
  bool CanPlay() const;
  // The world's audio system, with this source's id taken on first use; nullptr without the service.
  AudioSystem* System();

  AudioSystem* idOwner_ = nullptr;  // the system that gave sourceId_; ids of another system mean nothing
  int sourceId_ = 0;                // this source's id in idOwner_'s engine; 0 until first needed
};

// Registers the "AudioSource" component for data (fields and operations as above).
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace tr

// FallImpact: what a fall looks and sounds like around a runner. Its fall sound is quieter the farther the
// runner is from the camera; every fall throws up a puff of dust; the player's own fall also flashes the
// screen and shakes the camera a little. It watches the runner and changes nothing the race depends on.
#pragma once

#include "platform/data/ComponentRegistry.h"

namespace tr {

class AudioSource;
class CharacterController;
class ParticleEmitter;

class FallImpact : public Component {
 public:
  Ref<ParticleEmitter> dust;       // burst at the runner's feet on every fall
  float fullVolumeWithin = 10.0f;  // units from the camera at which the fall sounds at its own volume
  float quietest = 0.08f;          // share of its volume a fall far away keeps
  bool flashAndShake = false;      // the player's runner: the screen feels the hit
  Color flashColor{1.0f, 0.93f, 0.85f, 0.45f};
  float flashSeconds = 0.22f;
  float shakeAmplitude = 0.16f;  // units
  float shakeSeconds = 0.35f;

  static void Describe(TypeBuilder<FallImpact>& t);

  // The share of its volume a fall at `distance` units from the camera is played at.
  static float DistanceGain(float distance, float fullWithin, float quietest);

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  Ref<CharacterController> runner_;
  Ref<AudioSource> sound_;
  float baseVolume_ = 1.0f;
  bool down_ = false;
};

}  // namespace tr

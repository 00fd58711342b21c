#include "runners/FallImpact.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/graphics/Effects.h"
#include "platform/graphics/ScreenEffects.h"
#include "runners/CharacterController.h"

namespace tr {

void FallImpact::Describe(TypeBuilder<FallImpact>& t) {
  t.Field("dust", &FallImpact::dust)
      .Field("fullVolumeWithin", &FallImpact::fullVolumeWithin)
      .Field("quietest", &FallImpact::quietest)
      .Field("flashAndShake", &FallImpact::flashAndShake)
      .Field("flashColor", &FallImpact::flashColor)
      .Field("flashSeconds", &FallImpact::flashSeconds)
      .Field("shakeAmplitude", &FallImpact::shakeAmplitude)
      .Field("shakeSeconds", &FallImpact::shakeSeconds);
}

float FallImpact::DistanceGain(float distance, float fullWithin, float quietest) {
  // Sound falls off as 1/distance past the near zone, as a point source does, down to a floor that keeps a
  // distant tumble audible.
  if (distance <= fullWithin || distance <= 0.0f) return 1.0f;
  return std::clamp(fullWithin / distance, std::clamp(quietest, 0.0f, 1.0f), 1.0f);
}

void FallImpact::OnCreate() {
  runner_ = object().GetComponent<CharacterController>();
  sound_ = object().GetComponent<AudioSource>();
  if (const AudioSource* s = sound_.get()) baseVolume_ = s->volume;
}

void FallImpact::OnFrame() {
  const CharacterController* runner = runner_.get();
  if (!runner) return;
  // The fall sound plays the moment a hazard is touched: keep its level set for where the runner is now.
  if (AudioSource* s = sound_.get()) {
    const Transform* eye = world().mainCamera();
    const float distance = eye ? glm::length(eye->position() - transform().position()) : 0.0f;
    s->volume = baseVolume_ * DistanceGain(distance, fullVolumeWithin, quietest);
  }
  const bool down = runner->moveState == MoveState::FreeFall;
  if (down && !down_) {
    if (ParticleEmitter* d = dust.get()) d->BurstAt(transform().position() + glm::vec3(0.0f, 0.15f, 0.0f));
    if (flashAndShake) {
      if (ScreenEffects* fx = Effects(world())) {
        fx->Flash(flashColor, flashSeconds);
        fx->Shake(shakeAmplitude, shakeSeconds);
      }
    }
  }
  down_ = down;
}

}  // namespace tr

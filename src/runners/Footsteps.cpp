/*
 * Turns distance covered into footstep sounds. Each frame while the runner is on the track at
 * minSpeed or faster, the distance since the last mark is compared with stride; reaching it moves
 * the mark and plays one clip.
 */
#include "runners/Footsteps.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "runners/CharacterController.h"

namespace tr {

void Footsteps::Describe(TypeBuilder<Footsteps>& t) {
  t.Field("source", &Footsteps::source)
      .Field("left", &Footsteps::left)
      .Field("right", &Footsteps::right)
      .Field("stride", &Footsteps::stride)
      .Field("minSpeed", &Footsteps::minSpeed);
}

void Footsteps::OnCreate() { runner_ = object().GetComponent<CharacterController>(); }

void Footsteps::OnFrame() {
  const CharacterController* runner = runner_.get();
  if (!runner) return;
  const bool running = runner->moveState == MoveState::OnTrack && runner->currentSpeed >= minSpeed;
  if (!running) {
    lastStepAt_ = -1.0f;  // the first step after a stop comes a stride later
    return;
  }
  // Running from a standstill at 10.0 only sets the mark, so with stride 1.05 the first step
  // sounds at 11.05 or just after. A distance that drops below the mark re-bases it too.
  if (lastStepAt_ < 0.0f || runner->distanceTravelled < lastStepAt_) lastStepAt_ = runner->distanceTravelled;
  if (runner->distanceTravelled - lastStepAt_ < stride) return;
  lastStepAt_ = runner->distanceTravelled;
  ++steps_;
  if (AudioSource* s = source.get()) s->PlayOneShot(steps_ % 2 == 0 ? left : right);
}

}  // namespace tr

/*
 * Drives course parts by timer, by frame or by event. Spikes flips an animation flag on a
 * repeating timer, Rotating and Billboard recompute a rotation every frame, AnimationTime acts
 * once at creation, and Obstacle waits for the game-over event. They share no state, though
 * Obstacle can disable any component listed in its data.
 */
#include "track/Hazards.h"

#include "match/GameManager.h"
#include "platform/animation/AnimationController.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace tr {

void Spikes::Describe(TypeBuilder<Spikes>& t) {
  t.Field("attackTime", &Spikes::attackTime)
      .Field("beginAt", &Spikes::beginAt)
      .Operation("ToggleActive", &Spikes::ToggleActive);
  // The negated comparison also catches NaN, which a plain "less than" test would let through.
  t.Check([](const Spikes& s, const ReadContext& ctx) {
    // A beat of a few frames is already a blur; one far below a frame would fire the timer thousands of
    // times in each frame.
    if (!(s.attackTime >= Spikes::kMinAttackTime)) {
      ctx.Nested("attackTime").Error("must be at least 0.05 s (the time between two changes)");
    }
  });
}

// With beginAt 0.5 and attackTime 2, the first toggle comes after 1 s and the next ones every 2 s.
void Spikes::OnCreate() {
  animationController = object().GetComponent<AnimationController>();
  // A beat of zero would toggle every frame; the level checker reports it, the game skips the timer.
  if (attackTime > 0.0f) InvokeRepeating(beginAt * attackTime, attackTime, [this] { ToggleActive(); });
}

void Spikes::ToggleActive() {
  if (AnimationController* a = animationController.get()) a->SetBool("Active", !a->GetBool("Active"));
}

void Rotating::Describe(TypeBuilder<Rotating>& t) {
  t.Field("rotatingPart", &Rotating::rotatingPart).Field("speed", &Rotating::speed);
}

void Rotating::OnFrame() {
  Rigidbody* part = rotatingPart.get();
  if (!part) return;
  // Starts from the body's actual rotation each frame, so turns made by something else are kept.
  // At speed 40, a 0.02 s frame adds 0.8 degrees.
  currentAngles = ToEulerDegrees(part->rotation());
  currentAngles.y += speed * world().time().deltaTime();
  nextRotation = EulerDegrees(currentAngles);
  part->MoveRotation(nextRotation);
}

void AnimationTime::Describe(TypeBuilder<AnimationTime>& t) { t.Field("startTime", &AnimationTime::startTime); }

void AnimationTime::OnCreate() {
  animationController = object().GetComponentInChildren<AnimationController>();
  if (AnimationController* a = animationController.get()) a->Play("Action", 0, startTime);
}

void Billboard::OnCreate() { cameraToFace = world().mainCamera(); }

void Billboard::OnFrame() {
  // Retries while there is no camera, for instance when none existed at creation.
  if (!cameraToFace) cameraToFace = world().mainCamera();
  if (Transform* cam = cameraToFace.get()) transform().LookAt(cam->position());
}

void Obstacle::Describe(TypeBuilder<Obstacle>& t) { t.Field("componentsToStop", &Obstacle::componentsToStop); }

// The event is a static member, so subscribing needs no GameManager instance.
void Obstacle::OnEnable() { ListenWhileEnabled(GameManager::OnGameOver, &Obstacle::StopComponents); }

void Obstacle::StopComponents() {
  // Empty references are skipped, and nothing here switches the components on again.
  for (const Ref<Component>& c : componentsToStop) {
    if (Component* component = c.get()) component->SetEnabled(false);
  }
}

}  // namespace tr

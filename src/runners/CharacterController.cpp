/*
 * Keeps a runner's place as one number, the distance travelled along the path, and derives its
 * position from that in each physics step. Move and Stop only set a target speed, which the step
 * eases towards while the runner is OnTrack. OnFrame measures the displacement that the step uses
 * for turning. Fall hands the body to physics and keeps the distance, so Revive can put the runner
 * back where it left the path. Dance ends the run for good.
 */
#include "runners/CharacterController.h"

#include <algorithm>

#include "match/GameManager.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "runners/CharacterSkin.h"
#include "ui/UIManager.h"

namespace tr {

namespace {
constexpr float kPlayerTrackerScale = 1.3f;
constexpr float kTurnRate = 0.2f;     // share of the way to the travel direction turned per physics step
constexpr float kMostSpeed = 100.0f;  // units/s; a runner faster than that crosses a level in a second
}  // namespace

void CharacterController::Describe(TypeBuilder<CharacterController>& t) {
  t.Field("maxSpeed", &CharacterController::maxSpeed)
      .Field("acceleration", &CharacterController::acceleration)
      .Field("hips", &CharacterController::hips)
      .Field("offset", &CharacterController::offset)
      .Operation("Move", &CharacterController::Move)
      .Operation("Stop", &CharacterController::Stop)
      .Operation("CheckIfHadToStop", &CharacterController::CheckIfHadToStop)
      .Operation("SwitchControll", &CharacterController::SwitchControll)
      .Operation("SpeedLimit", &CharacterController::SpeedLimit)
      .Operation("Fall", &CharacterController::Fall)
      .Operation("Revive", &CharacterController::Revive)
      .Operation("Dance", &CharacterController::Dance);
  t.Check([](const CharacterController& c, const ReadContext& ctx) {
    // Written as a negated range so that NaN, which fails every comparison, is rejected too.
    if (!(c.maxSpeed >= 0.0f && c.maxSpeed <= kMostSpeed)) {
      ctx.Nested("maxSpeed").Error("must be from 0 to 100 (units per second)");
    }
    if (!(c.acceleration >= 0.0f && c.acceleration <= 1.0f)) {
      ctx.Nested("acceleration").Error("must be from 0 to 1 (the share of the way to maxSpeed gained each step)");
    }
  });
}

void CharacterController::OnCreate() {
  std::vector<Rigidbody*> bodies;
  object().GetComponentsInChildren(bodies);
  ragdollBodies.assign(bodies.begin(), bodies.end());
  for (Rigidbody* b : bodies) {
    // The poses must be taken here, before a fall can move the parts, since Revive restores them.
    restPoses_.push_back({&b->transform(), b->transform().localPosition(), b->transform().localRotation()});
  }
  anim = object().GetComponentInChildren<AnimationController>();
  characterSkin = object().GetComponent<CharacterSkin>();
  audioSource = object().GetComponent<AudioSource>();
  speedFactor = 1.0f;
  hasControl = true;
  isPlayer_ = object().CompareTag("Player");
  // Init chooses the skin that InitTracker is given below, so it has to run first.
  if (CharacterSkin* skin = characterSkin.get()) skin->Init();
  GameManager* match = GameManager::instance.get();
  if (match && match->levelType == LevelType::Race) {
    if (UIManager* ui = UIManager::instance.get()) {
      ui->InitTracker(*this, characterSkin ? characterSkin->skin : nullptr, isPlayer_ ? kPlayerTrackerScale : 1.0f);
    }
  }
}

void CharacterController::OnFirstFrame() {
  GameManager* match = GameManager::instance.get();
  path = match ? match->GetAPath() : nullptr;
  if (Path* p = path.get()) {
    endOfPath = EndOfPath::Stop;
    Listen(p->changed, &CharacterController::OnPathChanged);
  }
}

void CharacterController::OnPathChanged() {
  if (Path* p = path.get()) distanceTravelled = p->ClosestDistanceTo(transform().position());
}

void CharacterController::OnFrame() {
  const glm::vec3 position = transform().position();
  frameDisplacement = position - previousPosition;
  previousPosition = position;
}

void CharacterController::OnPhysicsStep() {
  Path* p = path.get();
  if (moveState != MoveState::OnTrack || !p) return;
  // The field is public and can change after the data check; a factor above 1 would overshoot the
  // target, as 2 would take a runner from 0 to 10 for a target of 5.
  const float factor = std::clamp(acceleration, 0.0f, 1.0f);
  // Closes a fixed share of the gap per step: from rest with target 5 and factor 0.05 the speed
  // goes 0.25, then 0.4875. The easing therefore depends on the number of steps, not on their
  // length.
  currentSpeed = currentSpeed + (targetSpeed - currentSpeed) * factor;
  // speedFactor scales the distance only; currentSpeed, and with it the animation's Speed, stays
  // unscaled.
  distanceTravelled += currentSpeed * speedFactor * world().time().deltaTime();
  const glm::vec3 onPath = p->PointAtDistance(offset.z + distanceTravelled, endOfPath);
  // Moving the runner leaves its rotation as it is: one look at it serves both directions.
  const glm::quat rotation = transform().rotation();
  const glm::vec3 right = rotation * kWorldRight;
  const glm::vec3 forward = rotation * kWorldForward;
  transform().SetLocalPosition(onPath + right * offset.x);
  // Height is dropped so that climbing or descending does not tilt the runner.
  frameDisplacement.y = 0.0f;
  const float len = glm::length(frameDisplacement);
  // A runner standing still has no direction to normalize; with zero here, facing is just a
  // shortened forward and the heading stays.
  const glm::vec3 d = len > 1e-6f ? frameDisplacement / len : glm::vec3(0.0f);
  const glm::vec3 facing = forward * (1.0f - kTurnRate) + d * kTurnRate;
  transform().LookAlong(facing);
  // Dance sets maxSpeed to 0, so the division needs its guard.
  if (AnimationController* a = anim.get()) a->SetFloat("Speed", maxSpeed != 0.0f ? currentSpeed / maxSpeed : 0.0f);
}

void CharacterController::Move() {
  if (hasControl) targetSpeed = maxSpeed;
}

void CharacterController::Stop() {
  if (hasControl) {
    targetSpeed = 0.0f;
  } else {
    // Without control the stop is remembered, and CheckIfHadToStop carries it out later.
    stopPending = true;
  }
}

void CharacterController::CheckIfHadToStop() {
  if (!stopPending) return;
  stopPending = false;
  if (hasControl) {
    targetSpeed = 0.0f;
  } else {
    // Still no control: the request stays pending for the next call.
    stopPending = true;
  }
}

// Only 1 gives control; any other value takes it. The target speed is left alone, so a runner that
// loses control keeps its pace.
void CharacterController::SwitchControll(int value) { hasControl = value == 1; }

void CharacterController::SpeedLimit(float factor) { speedFactor = factor; }

void CharacterController::Fall() {
  if (AudioSource* a = audioSource.get()) a->Play();
  moveState = MoveState::FreeFall;
  for (const Ref<Rigidbody>& body : ragdollBodies) {
    if (Rigidbody* b = body.get()) {
      b->SetUseGravity(true);
      b->SetKinematic(false);
    }
  }
  // An enabled animation would go on posing the bones that physics now moves.
  if (AnimationController* a = anim.get()) a->SetEnabled(false);
  targetSpeed = 0.0f;
  currentSpeed = 0.0f;
  ++falls_;
}

void CharacterController::Revive() {
  moveState = MoveState::OnTrack;
  // The bodies turn kinematic before their poses are restored, or physics would pull them away
  // again.
  for (const Ref<Rigidbody>& body : ragdollBodies) {
    if (Rigidbody* b = body.get()) {
      b->SetUseGravity(false);
      b->SetKinematic(true);
    }
  }
  if (Path* p = path.get()) {
    // This is the bare path point; the next physics step adds the runner's offset again.
    transform().SetPosition(p->PointAtDistance(distanceTravelled, endOfPath));
    transform().SetRotation(p->RotationAtDistance(distanceTravelled, endOfPath));
  }
  // The ragdoll left its parts wherever they fell; the animation poses rotations, not every position.
  for (const RestPose& rest : restPoses_) {
    if (Transform* bone = rest.bone.get()) bone->SetLocalPose(rest.position, rest.rotation);
  }
  if (AnimationController* a = anim.get()) a->SetEnabled(true);
  // Comes after the rest poses so that zero wins if the hips are among the ragdoll parts.
  if (Transform* h = hips.get()) h->SetLocalPosition(glm::vec3(0.0f));
}

void CharacterController::Dance() {
  if (AnimationController* a = anim.get()) a->SetBool("isDancing", true);
  targetSpeed = 0.0f;
  currentSpeed = 0.0f;
  // With a top speed of 0, a later Move sets a target of 0, so the runner cannot start again.
  maxSpeed = 0.0f;
}

float CharacterController::GetCurrentPosNormilized() const {
  const Path* p = path.get();
  if (!p || p->length() <= 0.0f) return 0.0f;
  // Not clamped, and offset.z is left out: 50 on a path of length 200 gives 0.25, and a distance
  // past the end gives more than 1.
  return distanceTravelled / p->length();
}

void CharacterController::OnTriggerEnter(Collider& other) {
  if (other.object().CompareTag("Finish")) Dance();
}

void CharacterController::OnEnable() {
  ListenWhileEnabled(GameManager::OnGameOver, &CharacterController::Stop);
  GameManager* match = GameManager::instance.get();
  // The level type is read when the component is enabled, so the match must exist with its type
  // set by then for the crowd to dance at game over.
  if (match && match->levelType == LevelType::Bonus)
    ListenWhileEnabled(GameManager::OnGameOver, &CharacterController::Dance);
}

}  // namespace tr

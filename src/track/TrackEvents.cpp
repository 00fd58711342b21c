/*
 * Turns collider entries into effects on the camera, the runner or the match. A camera trigger
 * answers the player once and then disables itself, an action zone remembers the runners it has
 * handled, and the finish passes tagged objects to the match without keeping a record. The path
 * event list owns the camera angles: they are copied onto the triggers at creation and again when
 * a trigger is spawned.
 */
#include "track/TrackEvents.h"

#include <algorithm>

#include "camera/CameraController.h"
#include "match/GameManager.h"
#include "platform/animation/AnimationController.h"
#include "platform/core/World.h"
#include "platform/data/SceneBuilder.h"
#include "platform/path/PathComponent.h"
#include "platform/physics/Collider.h"
#include "runners/CharacterController.h"

namespace tr {

namespace {
constexpr int kJumpVariants = 5;       // "Jump ID" 0 to 4
constexpr float kLadderFactor = 0.4f;  // share of the usual distance per step on a ladder
}  // namespace

void EventTrigger::Describe(TypeBuilder<EventTrigger>& t) { t.Field("cameraAngle", &EventTrigger::cameraAngle); }

void EventTrigger::OnTriggerEnter(Collider& other) {
  if (!enabled() || !other.object().CompareTag("Player")) return;
  if (CameraController* cam = CameraController::instance.get()) cam->SwitchCamera(cameraAngle);
  // Disabling makes the event one-shot together with the enabled() test above; it is spent even
  // when no camera controller was there to switch.
  SetEnabled(false);
}

void PathEvents::Describe(TypeBuilder<PathEvents>& t) {
  t.Field("path", &PathEvents::path)
      .Field("eventTriggerTemplate", &PathEvents::eventTriggerTemplate)
      .Field("pathEvents", &PathEvents::pathEvents);
}

// The angle in the event list overwrites whatever the trigger object was loaded with.
void PathEvents::OnCreate() {
  for (const PathEvent& e : pathEvents) {
    if (SceneObject* o = e.eventTrigger.get()) {
      if (EventTrigger* trigger = o->GetComponent<EventTrigger>()) trigger->cameraAngle = e.cameraAngle;
    }
  }
}

void PathEvents::PlaceEvents() {
  for (PathEvent& e : pathEvents) {
    if (!e.eventTrigger) {
      SceneObject* created = Spawn(world(), eventTriggerTemplate, &transform());
      // If Spawn gives null the reference stays empty, so the next pass tries again.
      e.eventTrigger = created;
      if (created) {
        if (EventTrigger* trigger = created->GetComponent<EventTrigger>()) trigger->cameraAngle = e.cameraAngle;
      }
    } else if (Path* p = path.get()) {
      Transform& t = e.eventTrigger->transform();
      t.SetPosition(p->PointAtDistance(e.distance, EndOfPath::Loop));
      t.SetRotation(p->RotationAtDistance(e.distance, EndOfPath::Loop));
    }
  }
}

void ActionTrigger::Describe(TypeBuilder<ActionTrigger>& t) {
  t.Field("triggerType", &ActionTrigger::triggerType).Field("isExit", &ActionTrigger::isExit);
}

void ActionTrigger::OnTriggerEnter(Collider& other) {
  CharacterController* r = other.object().GetComponent<CharacterController>();
  if (!r) return;  // colliders without a runner are ignored
  // A runner that comes back, or enters with a second collider on the same object, must not jump
  // or be slowed twice.
  if (std::any_of(runners.begin(), runners.end(), [&](const Ref<CharacterController>& x) { return x.get() == r; })) {
    return;
  }
  runners.emplace_back(r);
  AnimationController* anim = r->anim.get();
  if (triggerType == TriggerType::Jump) {
    r->Move();
    r->SwitchControll(0);
    // Drawn even when the runner has no animator, so the world's random sequence advances the same
    // either way.
    const int variant = world().random().Range(0, kJumpVariants);
    if (anim) {
      anim->SetInteger("Jump ID", variant);
      anim->SetTrigger("Jump");
    }
  } else if (!isExit) {
    if (anim) anim->SetBool("On Ladder", true);
    // Nothing in this zone ends the slowdown; a ladder zone with isExit set passes 1.0 to lift it.
    r->SpeedLimit(kLadderFactor);
  } else {
    if (anim) anim->SetBool("On Ladder", false);
    r->SpeedLimit(1.0f);
  }
}

void Finish::OnTriggerEnter(Collider& other) {
  SceneObject& o = other.object();
  if (!o.CompareTag("Player") && !o.CompareTag("Enemy")) return;
  if (GameManager* match = GameManager::instance.get()) match->PlayerArrived(o);
}

}  // namespace tr

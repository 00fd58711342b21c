/*
 * Plays a race up to the timed stretch and copies what the physics holds into plain data that can
 * be replayed without the game. Shapes, layers, solver settings and joints are read once, as the
 * stretch begins; from then on a recorder added to the engine appends one snapshot after each
 * physics step. The collider list found at the start fixes the order of everything: an index means
 * the same collider in the shapes, the joints, the opening state and each step.
 */
#include "RaceRecording.h"

#include <memory>

#include "BenchStage.h"
#include "RaceStretch.h"
#include "platform/core/World.h"
#include "platform/engine/EngineSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joints.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace tr {

namespace {

// The lengths of the matrix's first three columns, so parents' scales count too: a column (0, 3,
// 4) gives 5. A mirrored axis comes out positive.
glm::vec3 AbsScale(const Transform& t) {
  const glm::mat4& m = t.localToWorld();
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

RecordedCollider Describe(const Collider& c) {
  RecordedCollider r;
  const glm::vec3 scale = AbsScale(c.transform());
  if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    r.shape = ShapeKind::Box;
    r.halfExtents = box->size * 0.5f * scale;
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
    r.shape = ShapeKind::Sphere;
    r.radius = sphere->radius * std::max(scale.x, scale.z);
  } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
    r.shape = ShapeKind::Capsule;
    // The capsule stands along y, so y scales its height and the larger of x and z its radius:
    // radius 0.5 and height 2 under scale (2, 3, 1) become 1 and 6.
    r.radius = capsule->radius * std::max(scale.x, scale.z);
    r.height = capsule->height * scale.y;
  }
  // Scaled but not turned: the owner's rotation is applied at replay, from the recorded pose.
  r.center = c.center * scale;
  r.trigger = c.isTrigger;
  r.layer = c.object().layer();
  r.friction = c.friction;
  r.rollingFriction = c.rollingFriction;
  if (const Rigidbody* body = c.object().GetComponent<Rigidbody>()) {
    r.hasBody = true;
    r.mass = body->mass;
    r.linearDamping = body->drag;
    r.angularDamping = body->angularDrag;
  }
  return r;
}

// After each physics step of the game (it runs after the physics system), notes every collider's state.
class StepRecorder final : public EngineSystem {
 public:
  StepRecorder(PhysicsSystem& physics, const std::vector<Collider*>& colliders, RaceRecording& out)
      : physics_(physics), colliders_(colliders.begin(), colliders.end()), out_(out) {}
  const char* name() const override { return "bench recorder"; }
  void PhysicsStep(float /*step*/) override {
    if (!recording) return;
    out_.steps.push_back(Snapshot());
  }
  // Gives one entry per collider in list order, also for those destroyed or out of the simulation,
  // so that indices hold across steps.
  std::vector<RecordedState> Snapshot() const {
    std::vector<RecordedState> states;
    states.reserve(colliders_.size());
    for (const Ref<Collider>& ref : colliders_) {
      RecordedState s;
      const Collider* c = ref.get();
      if (!c) {
        states.push_back(s);  // destroyed since: out of the simulation
        continue;
      }
      const Rigidbody* body = c->attachedBody();
      s.inSimulation = c->registered() && !c->dormant();
      s.motion = !body ? MotionKind::Static : body->isKinematic ? MotionKind::Kinematic : MotionKind::Dynamic;
      s.gravity = body && body->useGravity;
      s.pose = {c->transform().position(), c->transform().rotation()};
      // Velocities are read only for dynamic bodies in the simulation; for the rest they stay
      // zero.
      if (s.inSimulation && s.motion == MotionKind::Dynamic) {
        s.velocity = physics_.physicsWorld().LinearVelocity(c->id()).value_or(glm::vec3(0.0f));
        s.spin = physics_.physicsWorld().AngularVelocity(c->id()).value_or(glm::vec3(0.0f));
      }
      states.push_back(s);
    }
    return states;
  }
  bool recording = false;

 private:
  PhysicsSystem& physics_;
  std::vector<Ref<Collider>> colliders_;
  RaceRecording& out_;
};

// Returns the list's size when `c` is not in it, as for a null `c`; addJoint then drops the joint.
std::size_t IndexOf(const std::vector<Collider*>& colliders, const Collider* c) {
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    if (colliders[i] == c) return i;
  }
  return colliders.size();
}

}  // namespace

RaceRecording RecordRaceStretch(BenchStage& stage, int steps) {
  RaceRecording rec;
  StartRaceStretch(stage);
  World& world = stage.world();
  PhysicsSystem* physics = Physics(world);
  std::vector<Collider*> colliders;
  world.FindComponentsOfType(colliders);
  for (const Collider* c : colliders) rec.colliders.push_back(Describe(*c));
  for (int a = 0; a < kPhysicsLayerCount; ++a) {
    for (int b = 0; b < kPhysicsLayerCount; ++b) {
      // If layer 2 touches layers 0 and 3, row 2 gets bits 0 and 3, which is 9.
      if (physics->physicsWorld().LayersInteract(a, b)) rec.layerRows[static_cast<std::size_t>(a)] |= LayerBit(b);
    }
  }
  rec.gravity = physics->physicsWorld().Gravity();
  const PhysicsSettings& settings = physics->physicsWorld().Settings();
  rec.solverIterations = settings.solverIterations;
  rec.restingSpeed = settings.restingSpeed;
  rec.restingSpin = settings.restingSpin;
  rec.sleepAfter = settings.sleepAfter;
  rec.stepSeconds = world.time().fixedDelta;

  auto addJoint = [&](const Component& joint, const Ref<Rigidbody>& other, bool cone, glm::vec3 anchor, glm::vec3 axis,
                      float l1, float l2) {
    const Collider* a = joint.object().GetComponent<Collider>();
    const Rigidbody* body = other.get();
    const Collider* b = body ? body->collider() : nullptr;
    const std::size_t ia = IndexOf(colliders, a);
    const std::size_t ib = IndexOf(colliders, b);
    if (ia < colliders.size() && ib < colliders.size()) rec.joints.push_back({cone, ia, ib, anchor, axis, l1, l2});
  };
  std::vector<ConeTwistJoint*> cones;
  world.FindComponentsOfType(cones);
  for (const ConeTwistJoint* j : cones) {
    addJoint(*j, j->connectedBody, true, j->anchor, j->axis, j->swingLimit, j->twistLimit);
  }
  std::vector<HingeJoint*> hinges;
  world.FindComponentsOfType(hinges);
  for (const HingeJoint* j : hinges)
    addJoint(*j, j->connectedBody, false, j->anchor, j->axis, j->minAngle, j->maxAngle);

  auto recorder = std::make_unique<StepRecorder>(*physics, colliders, rec);
  StepRecorder* r = recorder.get();
  stage.engine().AddSystem(std::move(recorder));
  rec.before = r->Snapshot();
  // The loop below counts recorded steps, not frames: a frame of 1/60 s is shorter than a physics
  // step of 0.02 s, so some frames add no snapshot.
  r->recording = true;
  while (static_cast<int>(rec.steps.size()) < steps) stage.Frame();
  // The engine has taken over the recorder, which refers to this function's `rec`; switched off,
  // it no longer writes there in frames run after the return.
  r->recording = false;
  return rec;
}

}  // namespace tr

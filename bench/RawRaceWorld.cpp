/*
 * Rebuilds a recorded race as bare Bullet objects and replays it step by step. The constructor
 * makes an object for each collider, then brings the world to the recording's opening state. Each
 * step then lets bodies join or leave, moves the movers, matches the joints to the bodies present,
 * runs Bullet once and counts new trigger overlaps. Which bodies are in the world and which pairs
 * overlapped carry over from step to step, so the steps must run in order. The recording is held
 * by reference and must outlive the replay.
 */
#include "RawRaceWorld.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <glm/trigonometric.hpp>

#include "platform/physics/JointDesc.h"

namespace tr {

namespace {

btVector3 Bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

std::unique_ptr<btCollisionShape> MakeShape(const RecordedCollider& c) {
  switch (c.shape) {
    case ShapeKind::Box: {
      auto box = std::make_unique<btBoxShape>(Bt(c.halfExtents));
      // The same shape the game builds: thin boxes keep a thinner margin.
      const float smallest = std::min({c.halfExtents.x, c.halfExtents.y, c.halfExtents.z});
      // Half extents (2, 0.1, 1) cap the margin at 0.02; a margin already below the cap stays as
      // it is.
      box->setMargin(std::min(box->getMargin(), 0.2f * smallest));
      return box;
    }
    case ShapeKind::Sphere: return std::make_unique<btSphereShape>(c.radius);
    case ShapeKind::Capsule: {
      // Bullet's capsule height runs between the centres of the two caps: tip to tip 2 with radius
      // 0.5 leaves 1. With nothing left between the caps the shape is a sphere.
      const float straight = c.height - 2.0f * c.radius;
      if (straight <= 0.0f) return std::make_unique<btSphereShape>(c.radius);
      return std::make_unique<btCapsuleShape>(c.radius, straight);
    }
  }
  return std::make_unique<btSphereShape>(c.radius);
}

// Bullet places an object by its shape's centre, the recording by its owner's origin, so the
// centre is turned with the owner and added. An owner at (5, 0, 0) turned 90° about z with centre
// (0, 1, 0) puts the shape at (4, 0, 0).
btTransform ShapeTransform(const RecordedCollider& c, const Pose& owner) {
  const glm::quat r = glm::normalize(owner.rotation);
  return btTransform(Bt(r), Bt(owner.position + r * c.center));
}

// Exact on purpose of use: the smallest change counts as movement, both when choosing what becomes
// a body and when deciding whether to move it.
bool SamePose(const Pose& a, const Pose& b) { return a.position == b.position && a.rotation == b.rotation; }

}  // namespace

struct RawRaceWorld::Impl {
  struct Body {
    // Declared before the object that points to it, so it is destroyed after that object.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    // Points at the same object that `object` owns, typed as a rigid body.
    btRigidBody* body = nullptr;  // null for a collider that never moves
    MotionKind motion = MotionKind::Static;
    bool inWorld = false;
    Pose pose;  // last pose given
  };
  struct Joint {
    const RecordedJoint* recorded = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
  };

  explicit Impl(const RaceRecording& r) : rec(r), bulletsRestTime(gDeactivationTime) {
    world.setGravity(Bt(rec.gravity));
    world.getSolverInfo().m_numIterations = rec.solverIterations;
    // The stock way to the game's rest time: Bullet's one global, put back when the replay ends.
    gDeactivationTime = rec.sleepAfter;
    bodies.resize(rec.colliders.size());
    for (std::size_t i = 0; i < rec.colliders.size(); ++i) Build(i);
    joints.resize(rec.joints.size());
    for (std::size_t i = 0; i < rec.joints.size(); ++i) joints[i].recorded = &rec.joints[i];
    // With the same state as targets, everything is put where it stood and nothing moves further.
    // The joints come after, as they need the bodies in place.
    Apply(rec.before, rec.before);
    SyncJoints();
  }

  // The bodies and constraints are freed before the world is, as they are declared after it, so
  // they must be taken out here first or the world's own destructor would reach freed objects.
  // Constraints go before the bodies they join.
  ~Impl() {
    gDeactivationTime = bulletsRestTime;
    for (Joint& j : joints) {
      if (j.constraint) world.removeConstraint(j.constraint.get());
    }
    for (Body& b : bodies) {
      if (b.inWorld) world.removeCollisionObject(b.object.get());
    }
  }

  // A collider that moves during the recording becomes a body: Bullet tests pairs only when one side
  // is awake, and a moved static collider never is.
  bool Moves(std::size_t i) const {
    if (rec.colliders[i].hasBody) return true;
    // Looks through the whole recording, also at steps where the collider is out of the
    // simulation. Only Build calls this, once per collider.
    for (const auto& step : rec.steps) {
      if (!SamePose(step[i].pose, rec.before[i].pose)) return true;
    }
    return false;
  }

  void Build(std::size_t i) {
    const RecordedCollider& c = rec.colliders[i];
    Body& b = bodies[i];
    b.shape = MakeShape(c);
    if (Moves(i)) {
      // There is no motion state, so Bullet takes the transforms that Place sets directly. The
      // mass is zero until Configure makes the body dynamic.
      btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, b.shape.get());
      info.m_friction = c.friction;
      info.m_rollingFriction = c.rollingFriction;
      info.m_linearSleepingThreshold = rec.restingSpeed;
      info.m_angularSleepingThreshold = rec.restingSpin;
      info.m_linearDamping = c.linearDamping;
      info.m_angularDamping = c.angularDamping;
      auto body = std::make_unique<btRigidBody>(info);
      b.body = body.get();
      b.object = std::move(body);
      // Needs `b.body` set, as Configure returns early without one. Apply configures the body
      // again when it joins the world.
      Configure(i, MotionKind::Kinematic, false);
    } else {
      b.object = std::make_unique<btCollisionObject>();
      b.object->setCollisionShape(b.shape.get());
      b.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      b.object->forceActivationState(ISLAND_SLEEPING);
      b.object->setFriction(c.friction);
      b.object->setRollingFriction(c.rollingFriction);
    }
    // The collider's index in the recording, by which GatherEnters names the two sides of a
    // contact.
    b.object->setUserIndex(static_cast<int>(i));
    if (c.trigger)
      b.object->setCollisionFlags(b.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }

  // Runs only while the body is out of the world; Apply sees to that. For a collider without a
  // body it just notes the motion.
  void Configure(std::size_t i, MotionKind motion, bool gravity) {
    Body& b = bodies[i];
    b.motion = motion;
    if (!b.body) return;
    btRigidBody& body = *b.body;
    // Clears the kinematic bit alone, so a trigger's no-contact-response flag survives each change
    // of motion.
    const int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (motion == MotionKind::Dynamic) {
      btVector3 inertia(0.0f, 0.0f, 0.0f);
      b.shape->calculateLocalInertia(rec.colliders[i].mass, inertia);
      body.setCollisionFlags(flags);
      body.setMassProps(rec.colliders[i].mass, inertia);
      body.updateInertiaTensor();
      body.setGravity(gravity ? Bt(rec.gravity) : btVector3(0.0f, 0.0f, 0.0f));
      // Forced, because a plain setActivationState does not replace the DISABLE_DEACTIVATION left
      // from the kinematic state, and the body could then never fall asleep.
      body.forceActivationState(ACTIVE_TAG);
    } else {
      body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
      body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
      body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
      // A kinematic body must stay awake, or Bullet would stop testing it against static and
      // sleeping objects.
      body.forceActivationState(DISABLE_DEACTIVATION);
    }
  }

  // Chooses its branch by `b.motion`, so Configure must have run for the current motion.
  void Place(std::size_t i, const Pose& pose) {
    Body& b = bodies[i];
    const btTransform t = ShapeTransform(rec.colliders[i], pose);
    b.pose = pose;
    if (b.body && b.motion == MotionKind::Dynamic) {
      b.body->setCenterOfMassTransform(t);
    } else {
      // For a kinematic body the interpolation transform keeps the earlier pose, and Bullet
      // derives the velocity from the difference: a move of 0.1 units in a 0.02 s step gives 5
      // units/s.
      b.object->setWorldTransform(t);
      if (!b.body) b.object->setInterpolationWorldTransform(t);
    }
  }

  void Add(std::size_t i) {
    Body& b = bodies[i];
    // Bullet pairs two objects only if each one's mask holds the other's group, so the group is
    // the layer's own bit and the mask is that layer's row.
    const int group = static_cast<int>(LayerBit(rec.colliders[i].layer));
    const int mask = static_cast<int>(rec.layerRows[static_cast<std::size_t>(rec.colliders[i].layer)]);
    if (b.body) {
      world.addRigidBody(b.body, group, mask);
    } else {
      world.addCollisionObject(b.object.get(), group, mask);
    }
    b.inWorld = true;
  }

  void Remove(std::size_t i) {
    Body& b = bodies[i];
    if (b.body) {
      world.removeRigidBody(b.body);
    } else {
      world.removeCollisionObject(b.object.get());
    }
    b.inWorld = false;
  }

  // Bodies join and leave as `state` says; movers take `targets`' poses.
  void Apply(const std::vector<RecordedState>& state, const std::vector<RecordedState>& targets) {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      Body& b = bodies[i];
      const RecordedState& s = state[i];
      // A collider built as a body but recorded as static runs as kinematic, so going between
      // those two states does not take it out of the world.
      const MotionKind motion = b.body && s.motion == MotionKind::Static ? MotionKind::Kinematic : s.motion;
      // A change of motion takes the body out and lets the next block put it back, since Bullet
      // sorts a body into its lists as it is added.
      if (b.inWorld && (!s.inSimulation || motion != b.motion)) Remove(i);
      if (s.inSimulation && !b.inWorld) {
        // The order matters: Configure sets the motion that Place reads and clears a kinematic
        // body's velocities, and Add comes last so that the body enters at its pose.
        Configure(i, motion, s.gravity);
        Place(i, s.pose);
        if (b.body && motion == MotionKind::Dynamic) {
          b.body->setLinearVelocity(Bt(s.velocity));
          b.body->setAngularVelocity(Bt(s.spin));
        }
        Add(i);
      }
      // A dynamic body gets its pose and velocity only on joining; from then on Bullet alone moves
      // it, and it may drift from the recording.
      if (!b.inWorld || b.motion == MotionKind::Dynamic) continue;
      const Pose& target = targets[i].pose;
      if (SamePose(target, b.pose)) continue;
      Place(i, target);
      if (!b.body) world.updateSingleAabb(b.object.get());
    }
  }

  // Keeps one rule: a constraint exists exactly while both of its bodies are in the world. It must
  // follow Apply, which decides that and sets the poses read here.
  void SyncJoints() {
    for (Joint& j : joints) {
      const RecordedJoint& r = *j.recorded;
      const bool wanted = bodies[r.a].inWorld && bodies[r.b].inWorld;
      if (wanted == (j.constraint != nullptr)) continue;
      if (!wanted) {
        world.removeConstraint(j.constraint.get());
        j.constraint.reset();
        continue;
      }
      // Frames where the parts stand as they join: joint angle 0 there, the limits as authored.
      const RecordedCollider& ca = rec.colliders[r.a];
      const RecordedCollider& cb = rec.colliders[r.b];
      const Pose frameA = r.coneTwist ? ConeTwistFrame(r.anchor, r.axis) : HingeFrame(r.anchor, r.axis);
      // Expresses A's joint frame in B's space through both poses, so the two frames coincide as
      // the joint is made.
      const Pose frameB = MatchingFrame(bodies[r.a].pose, frameA, bodies[r.b].pose);
      // Bullet measures joint frames from the shape's centre, the recording from the owner's
      // origin: anchor (0, 1, 0) with centre (0, 0.25, 0) becomes (0, 0.75, 0).
      const btTransform fa(Bt(frameA.rotation), Bt(frameA.position - ca.center));
      const btTransform fb(Bt(frameB.rotation), Bt(frameB.position - cb.center));
      // Both ends must have been built as bodies; a collider that never moves has none to refer
      // to.
      btRigidBody& a = *bodies[r.a].body;
      btRigidBody& b = *bodies[r.b].body;
      if (r.coneTwist) {
        auto cone = std::make_unique<btConeTwistConstraint>(a, b, fa, fb);
        cone->setLimit(glm::radians(r.limit1), glm::radians(r.limit1), glm::radians(r.limit2));
        j.constraint = std::move(cone);
      } else {
        auto hinge = std::make_unique<btHingeConstraint>(a, b, fa, fb, false);
        hinge->setLimit(glm::radians(r.limit1), glm::radians(r.limit2));
        j.constraint = std::move(hinge);
      }
      world.addConstraint(j.constraint.get(), true);  // jointed parts do not collide
    }
  }

  void GatherEnters() {
    overlaps.clear();
    const int count = dispatcher.getNumManifolds();
    for (int m = 0; m < count; ++m) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      const btCollisionObject* a = manifold->getBody0();
      const btCollisionObject* b = manifold->getBody1();
      // Pairs with no trigger in them are ordinary contacts and are passed over.
      if (a->hasContactResponse() && b->hasContactResponse()) continue;
      bool touching = false;
      for (int p = 0; p < manifold->getNumContacts() && !touching; ++p) {
        // A negative distance is penetration. Contacts that are merely near, or graze by less than
        // 0.0001 units, do not count.
        touching = manifold->getContactPoint(p).getDistance() < -1e-4f;
      }
      // Putting the smaller index first gives a pair one name whichever side Bullet lists first:
      // (7, 3) and (3, 7) both become (3, 7).
      if (touching) overlaps.emplace_back(std::minmax(a->getUserIndex(), b->getUserIndex()));
    }
    std::sort(overlaps.begin(), overlaps.end());
    // Only pairs missing from the step before count, so a lasting overlap counts once and one that
    // ends and returns counts again. Both lists are sorted, as the binary search needs.
    for (const auto& pair : overlaps) {
      if (!std::binary_search(previous.begin(), previous.end(), pair)) ++enters;
    }
    // Swapping keeps both buffers' memory for the next step.
    previous.swap(overlaps);
  }

  void Step(std::size_t index) {
    // Step 5 starts from the state recorded after step 4 and moves the movers to their poses after
    // step 5; step 0 starts from the opening state.
    const std::vector<RecordedState>& state = index == 0 ? rec.before : rec.steps[index - 1];
    Apply(state, rec.steps[index]);
    SyncJoints();
    // With zero substeps allowed, Bullet runs exactly one step of the given length instead of
    // collecting time into fixed steps.
    world.stepSimulation(rec.stepSeconds, 0);
    GatherEnters();
  }

  const RaceRecording& rec;
  const btScalar bulletsRestTime;
  // The order of these members matters: the world is built from pointers to the four above it and
  // is destroyed before them.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<Body> bodies;
  std::vector<Joint> joints;
  std::vector<std::pair<int, int>> overlaps;
  std::vector<std::pair<int, int>> previous;
  std::size_t enters = 0;
};

RawRaceWorld::RawRaceWorld(const RaceRecording& recording) : impl_(std::make_unique<Impl>(recording)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
RawRaceWorld::~RawRaceWorld() = default;

void RawRaceWorld::Step(std::size_t index) { impl_->Step(index); }
std::size_t RawRaceWorld::triggerEnters() const { return impl_->enters; }
// Counts everything in the world, static colliders and movers as well as dynamic bodies.
std::size_t RawRaceWorld::bodiesInWorld() const {
  return static_cast<std::size_t>(
      std::count_if(impl_->bodies.begin(), impl_->bodies.end(), [](const Impl::Body& b) { return b.inWorld; }));
}

}  // namespace tr

#include "platform/physics/PairFilter.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <optional>

#include "platform/physics/ColliderSlot.h"

namespace tr::bullet {
namespace {

bool LayersInteract(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
  return (a.m_collisionFilterGroup & b.m_collisionFilterMask) != 0 &&
         (b.m_collisionFilterGroup & a.m_collisionFilterMask) != 0;
}

bool PairMatters(const btCollisionObject& a, const btCollisionObject& b) {
  if (((a.getUserIndex2() | b.getUserIndex2()) & (kTriggerBit | kDynamicBit)) == 0) return false;
  return a.checkCollideWith(&b) && b.checkCollideWith(&a);
}

const btCollisionObject& ObjectOf(const btBroadphaseProxy& proxy) {
  return *static_cast<const btCollisionObject*>(proxy.m_clientObject);
}

OverlapPair MakePair(const btCollisionObject& a, const btCollisionObject& b) {
  const bool aTrigger = (a.getUserIndex2() & kTriggerBit) != 0;
  const bool bTrigger = (b.getUserIndex2() & kTriggerBit) != 0;
  const bool aFirst = aTrigger && (!bTrigger || a.getUserIndex() < b.getUserIndex());
  return aFirst ? OverlapPair{IdOf(a), IdOf(b)} : OverlapPair{IdOf(b), IdOf(a)};
}

// Collects only whether any point of the pair is touching or inside; adds nothing to the manifold.
class OverlapProbe final : public btManifoldResult {
 public:
  OverlapProbe(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) : btManifoldResult(a, b) {}

  void addContactPoint(const btVector3& /*normalOnB*/, const btVector3& /*point*/, btScalar depth) override {
    if (depth < -kOverlapSlop) overlapping = true;
  }

  bool overlapping = false;
};

// Whether two convex shapes overlap by more than kOverlapSlop. Bullet's shapes are a core grown by the
// margin, so they overlap exactly when the cores come closer than the two margins; GJK on the cores answers
// that without the penetration depth that a contact would need (EPA, the costly part when a runner stands
// inside a volume). Empty when GJK cannot decide, for the full algorithm to answer.
std::optional<bool> ConvexOverlap(const btCollisionObject& a, const btCollisionObject& b) {
  const auto* shapeA = static_cast<const btConvexShape*>(a.getCollisionShape());
  const auto* shapeB = static_cast<const btConvexShape*>(b.getCollisionShape());
  btGjkEpaSolver2::sResults result;
  const btVector3 guess = b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin();
  if (btGjkEpaSolver2::Distance(shapeA, a.getWorldTransform(), shapeB, b.getWorldTransform(), guess, result)) {
    return result.distance < shapeA->getMarginNonVirtual() + shapeB->getMarginNonVirtual() - kOverlapSlop;
  }
  if (result.status == btGjkEpaSolver2::sResults::Penetrating) return true;
  return std::nullopt;
}

// Pairs that Bullet (box-box, sphere-sphere, capsule-capsule) or CapsuleContacts answer directly are cheaper
// through their own algorithm; the rest of the convex pairs (a sphere in a box) go through general GJK and
// are better asked ConvexOverlap's yes-or-no question.
bool NeedsGeneralTest(const btCollisionShape& a, const btCollisionShape& b) {
  if (!a.isConvex() || !b.isConvex()) return false;
  const int ta = a.getShapeType();
  const int tb = b.getShapeType();
  if (ta == CAPSULE_SHAPE_PROXYTYPE || tb == CAPSULE_SHAPE_PROXYTYPE) return false;
  return ta != tb || (ta != BOX_SHAPE_PROXYTYPE && ta != SPHERE_SHAPE_PROXYTYPE);
}

// Dynamic bodies move while awake; everything else only when we moved it (flagged until the step ends).
bool MayHaveMoved(const btCollisionObject& object) {
  const int bits = object.getUserIndex2();
  return (bits & kMovedBit) != 0 || ((bits & kDynamicBit) != 0 && object.isActive());
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  return LayersInteract(*proxy0, *proxy1) && PairMatters(ObjectOf(*proxy0), ObjectOf(*proxy1));
}

OverlapDispatcher::OverlapDispatcher(btCollisionConfiguration* configuration, const TriggerTracker& memory)
    : btCollisionDispatcher(configuration), memory_(memory) {
  setNearCallback(&OverlapDispatcher::NearCallback);
}

bool OverlapDispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
  // Pairs may outlive a change of layers or joints by a step; the broadphase rule is cheap to repeat.
  if (!LayersInteract(*body0->getBroadphaseHandle(), *body1->getBroadphaseHandle())) return false;
  if (!PairMatters(*body0, *body1)) return false;
  if (((body0->getUserIndex2() | body1->getUserIndex2()) & kTriggerBit) != 0) {
    return true;  // a trigger must keep reporting an overlap with a body that fell asleep inside it
  }
  // Solid pairs: nothing to do while both sides sleep. Kinematic bodies never sleep, so they wake what
  // they push into.
  return body0->isActive() || body1->isActive();
}

void OverlapDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
  auto& self = static_cast<OverlapDispatcher&>(dispatcher);
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!self.needsCollision(a, b)) return;

  const bool trigger = ((a->getUserIndex2() | b->getUserIndex2()) & kTriggerBit) != 0;
  if (trigger && !MayHaveMoved(*a) && !MayHaveMoved(*b)) {
    // Nothing moved, so nothing changed: a trigger resting on the floor costs no test per step.
    const OverlapPair kept = MakePair(*a, *b);
    if (self.memory_.WasOverlapping(kept)) self.overlaps_.push_back(kept);
    return;
  }

  btCollisionObjectWrapper wrapA(nullptr, a->getCollisionShape(), a, a->getWorldTransform(), -1, -1);
  btCollisionObjectWrapper wrapB(nullptr, b->getCollisionShape(), b, b->getWorldTransform(), -1, -1);
  if (!pair.m_algorithm) {
    pair.m_algorithm = self.findAlgorithm(&wrapA, &wrapB, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm) return;
  }
  if (!trigger) {
    btManifoldResult contacts(&wrapA, &wrapB);
    pair.m_algorithm->processCollision(&wrapA, &wrapB, info, &contacts);
    return;
  }
  if (NeedsGeneralTest(*a->getCollisionShape(), *b->getCollisionShape())) {
    if (const std::optional<bool> overlap = ConvexOverlap(*a, *b)) {
      if (*overlap) self.overlaps_.push_back(MakePair(*a, *b));
      return;
    }
  }
  OverlapProbe probe(&wrapA, &wrapB);
  pair.m_algorithm->processCollision(&wrapA, &wrapB, info, &probe);
  if (probe.overlapping) self.overlaps_.push_back(MakePair(*a, *b));
}

}  // namespace tr::bullet

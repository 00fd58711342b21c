// Contact points for a capsule against a box or a sphere, worked out directly from the capsule's segment
// instead of by Bullet's general convex test (GJK), which is what a fallen ragdoll's limbs against the
// ground and against its own body spend most of their time in. Registered with the world's dispatcher for
// both orders of each pair. Internal to the physics library.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

namespace tr::bullet {

// Makes the capsule algorithm for a (capsule, other) or, swapped, an (other, capsule) pair.
struct CapsuleContactsCreateFunc final : public btCollisionAlgorithmCreateFunc {
  explicit CapsuleContactsCreateFunc(bool capsuleSecond) { m_swapped = capsuleSecond; }
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1) override;
};

}  // namespace tr::bullet

// Where a ray segment first enters a box, a sphere or a capsule, worked out in closed form. Bullet's own
// ray test casts a point against any convex shape by iteration (GJK); the course's hazards are these
// three shapes, and the look-ahead rays test them every frame. Internal to the physics library.
#pragma once

#include <LinearMath/btTransform.h>

class btCollisionShape;

namespace tr::bullet {

enum class RayShapeResult { Miss, Hit, OtherShape };

struct RayShapeHit {
  float fraction = 0.0f;      // along the segment from → to, 0 to 1
  btVector3 normal{0, 0, 0};  // outward surface normal at the entry, world space, unit length
};

// The segment from → to (world space) against `shape` posed at `shapeWorld`. A segment that starts inside
// the shape does not hit it, as with Bullet's ray test, and nor does one whose entry lies beyond
// `maxFraction`. OtherShape: not a box, sphere or capsule; ask Bullet.
RayShapeResult RayAgainstShape(const btCollisionShape& shape, const btTransform& shapeWorld, const btVector3& from,
                               const btVector3& to, float maxFraction, RayShapeHit& hit);

}  // namespace tr::bullet

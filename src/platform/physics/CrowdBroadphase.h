// CrowdBroadphase: Bullet's two-tree broadphase with a third tree for one crowd layer. Colliders on that
// layer, while it ignores itself, are filed in the crowd tree, and their moves search only the other two:
// a runner in a dense crowd no longer walks past dozens of neighbours that the layer rules would turn away.
// Movers of every other layer search all three, so each pair the rules allow is found as before.
// Internal to the physics library.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace tr::bullet {

class CrowdBroadphase final : public btDbvtBroadphase {
 public:
  CrowdBroadphase() = default;
  ~CrowdBroadphase() override;
  CrowdBroadphase(const CrowdBroadphase&) = delete;
  CrowdBroadphase& operator=(const CrowdBroadphase&) = delete;

  // The layer's bit (proxy group); 0 for none. Applies to proxies created from now on (Bullet creates a
  // proxy afresh whenever a collider's layer or filter changes).
  void SetCrowdGroup(int group) { crowdGroup_ = group; }
  std::size_t CrowdCount() const { return static_cast<std::size_t>(crowd_.m_leaves); }

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
               const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;

 private:
  bool JoinsCrowd(int group, int mask) const;
  static bool InCrowd(const btDbvtProxy& proxy);
  static std::size_t PlaceOf(const btDbvtProxy& proxy);
  static int StageFor(std::size_t place);
  // Pairs `proxy` with every leaf of `tree` whose box meets `volume`.
  void PairWith(const btDbvt& tree, const btDbvtVolume& volume, btDbvtProxy& proxy);

  int crowdGroup_ = 0;
  btDbvt crowd_;
  // The crowd's proxies, owned here; each knows its place in this list (see StageFor).
  std::vector<std::unique_ptr<btDbvtProxy>> crowdProxies_;
  btAlignedObjectArray<const btDbvtNode*> rayStack_;
};

}  // namespace tr::bullet

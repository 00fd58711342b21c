#include "platform/physics/CrowdBroadphase.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace tr::bullet {
namespace {

// How far a crowd member's box is grown on every side when it is filed again, units: Bullet's own margin.
constexpr btScalar kMargin = 0.05f;

// Adds the pair of `proxy` and each leaf the walk reaches.
class PairLeaves final : public btDbvt::ICollide {
 public:
  PairLeaves(btDbvtBroadphase& broadphase, btDbvtProxy& proxy) : broadphase_(broadphase), proxy_(proxy) {}
  void Process(const btDbvtNode* leaf) override {
    auto* other = static_cast<btDbvtProxy*>(leaf->data);
    if (other == &proxy_) return;
    broadphase_.m_paircache->addOverlappingPair(&proxy_, other);
    ++broadphase_.m_newpairs;  // Bullet's count, which paces its cleanup of stale pairs
  }

 private:
  btDbvtBroadphase& broadphase_;
  btDbvtProxy& proxy_;
};

class AabbLeaves final : public btDbvt::ICollide {
 public:
  explicit AabbLeaves(btBroadphaseAabbCallback& callback) : callback_(callback) {}
  void Process(const btDbvtNode* leaf) override { callback_.process(static_cast<btBroadphaseProxy*>(leaf->data)); }

 private:
  btBroadphaseAabbCallback& callback_;
};

class RayLeaves final : public btDbvt::ICollide {
 public:
  explicit RayLeaves(btBroadphaseRayCallback& callback) : callback_(callback) {}
  void Process(const btDbvtNode* leaf) override { callback_.process(static_cast<btBroadphaseProxy*>(leaf->data)); }

 private:
  btBroadphaseRayCallback& callback_;
};

}  // namespace

CrowdBroadphase::~CrowdBroadphase() = default;

bool CrowdBroadphase::JoinsCrowd(int group, int mask) const {
  return crowdGroup_ != 0 && group == crowdGroup_ && (mask & crowdGroup_) == 0;
}

// Bullet's proxies have a stage from 0 on; a crowd member's is its place in crowdProxies_, counted from -1
// down. The filter cannot say where a proxy lives: it may have changed since (Bullet then files it anew).
bool CrowdBroadphase::InCrowd(const btDbvtProxy& proxy) { return proxy.stage < 0; }
std::size_t CrowdBroadphase::PlaceOf(const btDbvtProxy& proxy) { return static_cast<std::size_t>(-1 - proxy.stage); }
int CrowdBroadphase::StageFor(std::size_t place) { return -1 - static_cast<int>(place); }

void CrowdBroadphase::PairWith(const btDbvt& tree, const btDbvtVolume& volume, btDbvtProxy& proxy) {
  PairLeaves pairs(*this, proxy);
  tree.collideTV(tree.m_root, volume, pairs);
}

btBroadphaseProxy* CrowdBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
  const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  if (!JoinsCrowd(collisionFilterGroup, collisionFilterMask)) {
    auto* proxy = static_cast<btDbvtProxy*>(btDbvtBroadphase::createProxy(
        aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher));
    PairWith(crowd_, box, *proxy);
    return proxy;
  }
  auto owned = std::make_unique<btDbvtProxy>(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
  btDbvtProxy& proxy = *owned;
  proxy.m_uniqueId = ++m_gid;  // the pair cache hashes by it: one numbering for all three trees
  proxy.leaf = crowd_.insert(box, &proxy);
  proxy.stage = StageFor(crowdProxies_.size());
  crowdProxies_.push_back(std::move(owned));
  PairWith(m_sets[0], box, proxy);
  PairWith(m_sets[1], box, proxy);
  return &proxy;
}

void CrowdBroadphase::destroyProxy(btBroadphaseProxy* absProxy, btDispatcher* dispatcher) {
  auto* proxy = static_cast<btDbvtProxy*>(absProxy);
  if (!InCrowd(*proxy)) {
    btDbvtBroadphase::destroyProxy(absProxy, dispatcher);
    return;
  }
  crowd_.remove(proxy->leaf);
  m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
  m_needcleanup = true;
  const std::size_t place = PlaceOf(*proxy);
  std::unique_ptr<btDbvtProxy>& last = crowdProxies_.back();
  last->stage = proxy->stage;
  std::swap(crowdProxies_[place], last);
  crowdProxies_.pop_back();  // frees the proxy
}

void CrowdBroadphase::setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
  auto* proxy = static_cast<btDbvtProxy*>(absProxy);
  if (!InCrowd(*proxy)) {
    // Bullet files it in its own trees; if it filed it afresh, its new box may meet crowd members too.
    const btDbvtNode* leafBefore = proxy->leaf;
    const btDbvtVolume volumeBefore = proxy->leaf->volume;
    btDbvtBroadphase::setAabb(absProxy, aabbMin, aabbMax, dispatcher);
    const btDbvtVolume& now = proxy->leaf->volume;
    const bool refiled =
        proxy->leaf != leafBefore || !(now.Mins() == volumeBefore.Mins()) || !(now.Maxs() == volumeBefore.Maxs());
    if (refiled) PairWith(crowd_, now, *proxy);
    return;
  }
  btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  bool refiled = false;
  if (!Intersect(proxy->leaf->volume, box)) {
    crowd_.update(proxy->leaf, box);  // it jumped: filed where it is, no room ahead
    refiled = true;
  } else {
    // Room ahead on each axis in the direction it went, so a steady runner is filed again only now and then.
    btVector3 ahead = (proxy->m_aabbMax - proxy->m_aabbMin) * (btScalar(0.5) * m_prediction);
    const btVector3 moved = aabbMin - proxy->m_aabbMin;
    for (int axis = 0; axis < 3; ++axis) {
      if (moved[axis] < 0) ahead[axis] = -ahead[axis];
    }
    refiled = crowd_.update(proxy->leaf, box, ahead, kMargin);
  }
  proxy->m_aabbMin = aabbMin;
  proxy->m_aabbMax = aabbMax;
  if (!refiled) return;
  m_needcleanup = true;
  PairWith(m_sets[0], proxy->leaf->volume, *proxy);
  PairWith(m_sets[1], proxy->leaf->volume, *proxy);
}

void CrowdBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
  btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
  RayLeaves leaves(rayCallback);
  crowd_.rayTestInternal(crowd_.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                         rayCallback.m_lambda_max, aabbMin, aabbMax, rayStack_, leaves);
}

void CrowdBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
  btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
  AabbLeaves leaves(callback);
  crowd_.collideTV(crowd_.m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), leaves);
}

void CrowdBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
  crowd_.optimizeIncremental(1 + (crowd_.m_leaves * m_dupdates) / 100);
}

void CrowdBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
  if (!crowd_.m_root) return;
  const btDbvtVolume& crowd = crowd_.m_root->volume;
  if (m_sets[0].m_root || m_sets[1].m_root) {
    aabbMin.setMin(crowd.Mins());
    aabbMax.setMax(crowd.Maxs());
  } else {
    aabbMin = crowd.Mins();
    aabbMax = crowd.Maxs();
  }
}

}  // namespace tr::bullet

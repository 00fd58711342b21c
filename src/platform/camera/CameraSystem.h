// CameraSystem: the per-frame camera update (target groups, then virtual cameras, then brains) and the
// choice of the live camera. It holds the enabled camera components, which add and remove themselves; it
// does not own them. The app registers it as a world service before any scene loads
// (world.SetService<CameraSystem>(&system)) and keeps it alive until the camera objects are destroyed;
// components created while no system is registered stay inert.
//
// Live camera: among enabled cameras on active objects, the highest priority. Among equal priorities the
// one that most recently became eligible (enabled, activated) or had its priority changed wins, counted
// in camera frames; when that happened on the same frame (a freshly loaded scene), the one created first.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/EngineSystem.h"

namespace tr {

class CameraBrain;
class TargetGroup;
class VirtualCamera;

class CameraSystem : public EngineSystem {
 public:
  CameraSystem() = default;
  CameraSystem(const CameraSystem&) = delete;
  CameraSystem& operator=(const CameraSystem&) = delete;

  const char* name() const override { return "cameras"; }
  void UpdateCameras(float delta) override;

  // The camera the brains show now, or nullptr when no camera is eligible.
  VirtualCamera* liveCamera() const;
  // Camera frames run so far.
  std::uint64_t frame() const { return frame_; }

  // Called by the components from their hooks.
  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);
  void Touch(VirtualCamera& camera);  // its priority changed
  void Add(TargetGroup& group);
  void Remove(TargetGroup& group);
  void Add(CameraBrain& brain);
  void Remove(CameraBrain& brain);
  std::uint64_t NextCreationOrder() { return ++created_; }

 private:
  // True when `a` should be live rather than `b`.
  static bool Outranks(const VirtualCamera& a, const VirtualCamera& b);

  // No component hook runs inside UpdateCameras, so these lists do not change while it walks them.
  std::vector<TargetGroup*> groups_;
  std::vector<VirtualCamera*> cameras_;
  std::vector<CameraBrain*> brains_;
  std::uint64_t frame_ = 0;
  std::uint64_t created_ = 0;
};

}  // namespace tr

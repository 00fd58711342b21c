/*
 * Runs the camera frame in a fixed order and picks the live camera by scanning the enabled ones.
 * Groups move first, so cameras follow this frame's centres, and brains come last, so they show
 * poses already advanced. Every listed camera advances, live or not, so a blend heads for an
 * up-to-date pose.
 */
#include "platform/camera/CameraSystem.h"

#include <algorithm>

#include "platform/camera/CameraBrain.h"
#include "platform/camera/TargetGroup.h"
#include "platform/camera/VirtualCamera.h"

namespace tr {

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T& item) {
  std::erase(list, &item);
}

}  // namespace

bool CameraSystem::Outranks(const VirtualCamera& a, const VirtualCamera& b) {
  if (a.priority() != b.priority()) return a.priority() > b.priority();
  // With equal priorities, a camera stamped at frame 7 beats one stamped at frame 3; with equal
  // stamps, creation order 1 beats 2.
  return a.eligibleSince_ != b.eligibleSince_ ? a.eligibleSince_ > b.eligibleSince_
                                              : a.creationOrder_ < b.creationOrder_;
}

void CameraSystem::UpdateCameras(float delta) {
  for (TargetGroup* group : groups_) group->Refresh();
  for (VirtualCamera* camera : cameras_) camera->Advance(delta);
  VirtualCamera* live = liveCamera();
  for (CameraBrain* brain : brains_) brain->Show(live, delta);
  // Counted last: a radius stored by a group's Refresh carries this frame's number and goes stale
  // here.
  ++frame_;
}

VirtualCamera* CameraSystem::liveCamera() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : cameras_) {
    if (!best || Outranks(*camera, *best)) best = camera;
  }
  return best;
}

void CameraSystem::Add(VirtualCamera& camera) {
  camera.eligibleSince_ = frame_;
  AddOnce(cameras_, camera);
}

void CameraSystem::Remove(VirtualCamera& camera) { RemoveFrom(cameras_, camera); }

void CameraSystem::Touch(VirtualCamera& camera) { camera.eligibleSince_ = frame_; }

void CameraSystem::Add(TargetGroup& group) { AddOnce(groups_, group); }
void CameraSystem::Remove(TargetGroup& group) { RemoveFrom(groups_, group); }
void CameraSystem::Add(CameraBrain& brain) { AddOnce(brains_, brain); }
void CameraSystem::Remove(CameraBrain& brain) { RemoveFrom(brains_, brain); }

}  // namespace tr

#include <gtest/gtest.h>

#include <cmath>

#include "CameraScene.h"

namespace tr::camera_test {
namespace {

TEST(VirtualCamera, FirstTargetSnapsLaterTargetsAreDamped) {
  CameraRig rig;
  Transform& a = rig.Spawn("A", {100, 0, 0}).transform();
  Transform& b = rig.Spawn("B", {0, 0, 100}).transform();
  VirtualCamera& cam = rig.SpawnWith<VirtualCamera>("Cam", {0, 0, 0});
  cam.follow = &a;  // the public field works as well as SetFollow
  rig.system.UpdateCameras(1.0f / 60.0f);
  ExpectNear(cam.transform().position(), {100, 3, -6});

  cam.SetFollow(&b);
  rig.system.UpdateCameras(1.0f / 60.0f);
  const glm::vec3 desired{0, 3, 94};
  const float gap = glm::distance(glm::vec3(100, 3, -6), desired);
  const float expected = gap * std::exp(-(1.0f / 60.0f) / cam.damping);
  EXPECT_NEAR(glm::distance(cam.transform().position(), desired), expected, 1e-3f);

  // Cleared and set again: it had a target before, so it is damped, not snapped.
  rig.Run(5.0f, 1.0f / 60.0f);
  cam.SetFollow(nullptr);
  rig.Run(1.0f, 1.0f / 60.0f);
  const glm::vec3 parked = cam.transform().position();
  ExpectNear(parked, desired, 1e-2f);
  cam.SetFollow(&a);
  rig.system.UpdateCameras(1.0f / 60.0f);
  EXPECT_GT(glm::distance(cam.transform().position(), glm::vec3(100, 3, -6)), 100.0f);
  EXPECT_NE(cam.transform().position(), parked);
}

TEST(VirtualCamera, DampedFollowConvergesAlikeAtAnyFrameRate) {
  for (const float frame : {1.0f / 20.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
    SCOPED_TRACE(frame);
    CameraRig rig;
    Transform& target = rig.Spawn("Target", {0, 0, 0}).transform();
    VirtualCamera& cam = rig.SpawnWith<VirtualCamera>("Cam", {0, 0, 0});
    cam.SetFollow(&target);
    cam.followOffset = {0, 0, 0};
    rig.system.UpdateCameras(frame);  // snaps onto the target
    target.SetPosition({10, 0, 0});
    rig.Run(1.0f, frame);
    // One second with a 0.5 s time constant leaves e^-2 of the gap, however the second was cut up.
    EXPECT_NEAR(cam.transform().position().x, 10.0f - 10.0f * std::exp(-2.0f), 1e-3f);
    rig.Run(4.0f, frame);
    EXPECT_NEAR(cam.transform().position().x, 10.0f, 1e-3f);
  }
}

TEST(VirtualCamera, ZeroDampingIsRigid) {
  CameraRig rig;
  Transform& target = rig.Spawn("Target", {0, 0, 0}).transform();
  VirtualCamera& cam = rig.SpawnWith<VirtualCamera>("Cam", {0, 0, 0});
  cam.damping = 0.0f;
  cam.SetFollow(&target);
  rig.system.UpdateCameras(0.01f);
  target.SetPosition({-7, 1, 2});
  rig.system.UpdateCameras(0.01f);
  ExpectNear(cam.transform().position(), {-7, 4, -4});
}

TEST(VirtualCamera, OffsetBindings) {
  struct Case {
    FollowBinding binding;
    float targetYaw;  // degrees
    glm::vec3 expected;
  };
  const Case cases[] = {
      {FollowBinding::World, 90.0f, {0, 3, -6}},
      {FollowBinding::TargetYaw, 0.0f, {0, 3, -6}},
      {FollowBinding::TargetYaw, 90.0f, {-6, 3, 0}},  // facing +X: behind is -X
      {FollowBinding::TargetYaw, 180.0f, {0, 3, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.targetYaw);
    CameraRig rig;
    Transform& target = rig.Spawn("Target", {0, 0, 0}).transform();
    // Pitch and roll of the target must not tilt the offset.
    target.SetRotation(EulerDegrees({25.0f, c.targetYaw, 40.0f}));
    VirtualCamera& cam = rig.SpawnWith<VirtualCamera>("Cam", {0, 0, 0});
    cam.binding = c.binding;
    cam.SetFollow(&target);
    rig.system.UpdateCameras(1.0f / 60.0f);
    ExpectNear(cam.transform().position(), c.expected);
  }
}

TEST(VirtualCamera, LookAtAimsAndNoLookAtKeepsTheAuthoredRotation) {
  CameraRig rig;
  Transform& target = rig.Spawn("Target", {0, 0, 0}).transform();
  VirtualCamera& aiming = rig.SpawnWith<VirtualCamera>("Aiming", {0, 0, 0});
  aiming.SetFollow(&target);
  aiming.lookAt = &target;
  VirtualCamera& fixed = rig.SpawnWith<VirtualCamera>("Fixed", {0, 0, 0});
  const glm::quat authored = EulerDegrees({10, 20, 0});
  fixed.transform().SetRotation(authored);
  fixed.SetFollow(&target);
  rig.system.UpdateCameras(1.0f / 60.0f);
  EXPECT_GT(glm::dot(aiming.transform().forward(), glm::normalize(glm::vec3(0, -3, 6))), 0.9999f);
  EXPECT_EQ(fixed.transform().rotation(), authored);

  // A target that moved is aimed at with the look damping: part of the way at first, then fully.
  aiming.SetFollow(nullptr);
  target.SetPosition({10, 0, 0});
  const glm::vec3 aimNow = glm::normalize(target.position() - aiming.transform().position());
  rig.system.UpdateCameras(1.0f / 60.0f);
  EXPECT_LT(glm::dot(aiming.transform().forward(), aimNow), 0.99f);
  rig.Run(1.0f, 1.0f / 60.0f);
  EXPECT_GT(glm::dot(aiming.transform().forward(), aimNow), 0.9999f);
}

TEST(VirtualCamera, WithoutFollowItStaysWhereItWasAuthored) {
  CameraRig rig;
  VirtualCamera& cam = rig.SpawnWith<VirtualCamera>("Cam", {3, 4, 5});
  Transform& target = rig.Spawn("Target", {0, 0, 0}).transform();
  cam.SetFollow(&target);
  rig.world.Destroy(target.object());  // a destroyed target counts as none
  rig.Run(1.0f, 1.0f / 60.0f);
  EXPECT_EQ(cam.transform().position(), glm::vec3(3, 4, 5));
}

}  // namespace
}  // namespace tr::camera_test

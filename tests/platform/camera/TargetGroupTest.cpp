#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CameraScene.h"

namespace tr::camera_test {
namespace {

using TargetGroupScene = CameraScene;

TEST_F(TargetGroupScene, CentreIsWeightedAndRadiusEnclosesEveryMember) {
  Load("group.json");
  TargetGroup& group = *Object("Group").GetComponent<TargetGroup>();
  EXPECT_EQ(group.memberCount(), 3u);
  Frame();
  // A (weight 1) at 0 and B (weight 3) at 10; C has weight 0 and is ignored, however large.
  ExpectNear(group.transform().position(), {7.5f, 0, 0});
  EXPECT_FLOAT_EQ(group.boundingRadius(), 8.5f);  // A: 7.5 away + radius 1

  // Destroying a member drops it at once and the next frame re-centres on what is left.
  engine.world().Destroy(Object("B"));
  EXPECT_EQ(group.memberCount(), 2u);
  Frame();
  ExpectNear(group.transform().position(), {0, 0, 0});
  EXPECT_FLOAT_EQ(group.boundingRadius(), 1.0f);
}

TEST(TargetGroup, MembersAddedRemovedAndUpdated) {
  CameraRig rig;
  TargetGroup& group = rig.SpawnWith<TargetGroup>("Group", {1, 2, 3});
  rig.system.UpdateCameras(0.1f);
  ExpectNear(group.transform().position(), {1, 2, 3});  // no members: stays
  EXPECT_EQ(group.boundingRadius(), 0.0f);

  Transform& a = rig.Spawn("A", {0, 0, 0}).transform();
  Transform& b = rig.Spawn("B", {4, 0, 0}).transform();
  group.AddMember(a, 1.0f, 0.5f);
  group.AddMember(b, 1.0f, 0.5f);
  group.AddMember(b, 3.0f, 2.0f);  // already in: updated, not added twice
  EXPECT_EQ(group.memberCount(), 2u);
  rig.system.UpdateCameras(0.1f);
  ExpectNear(group.transform().position(), {3, 0, 0});
  EXPECT_FLOAT_EQ(group.boundingRadius(), 3.5f);
  // Between camera updates the radius follows a member that moved (the centre waits for the next one).
  b.SetPosition({8, 0, 0});
  EXPECT_FLOAT_EQ(group.boundingRadius(), 7.0f);
  b.SetPosition({4, 0, 0});

  group.RemoveMember(b);
  EXPECT_EQ(group.memberCount(), 1u);
  rig.system.UpdateCameras(0.1f);
  ExpectNear(group.transform().position(), {0, 0, 0});

  group.RemoveMember(a);
  a.SetPosition({9, 9, 9});
  rig.system.UpdateCameras(0.1f);
  ExpectNear(group.transform().position(), {0, 0, 0});  // emptied: stays where it last was
}

// Every member sphere lies inside the view cone of `cam` (vertical half-angle; horizontal from the aspect).
void ExpectWholeGroupInView(const VirtualCamera& cam, const std::vector<Transform*>& members, float radius) {
  const glm::vec3 eye = cam.transform().position();
  const glm::quat toLocal = glm::inverse(cam.transform().rotation());
  const float halfV = glm::radians(cam.fieldOfView) * 0.5f;
  const float halfH = std::atan(std::tan(halfV) * cam.frameAspect);
  for (const Transform* m : members) {
    const glm::vec3 local = toLocal * (m->position() - eye);
    const float distance = glm::length(local);
    ASSERT_GT(distance, radius);
    const float spread = std::asin(radius / distance);
    EXPECT_LE(std::abs(std::atan2(local.y, local.z)) + spread, halfV + 1e-3f) << m->object().name();
    EXPECT_LE(std::abs(std::atan2(local.x, local.z)) + spread, halfH + 1e-3f) << m->object().name();
  }
}

TEST(TargetGroup, FramingCameraBacksOffUntilTheGroupFits) {
  for (const float aspect : {1.0f, 0.5f}) {
    SCOPED_TRACE(aspect);
    CameraRig rig;
    TargetGroup& group = rig.SpawnWith<TargetGroup>("Group", {0, 0, 0});
    Transform& a = rig.Spawn("A", {-8, 0, 20}).transform();
    Transform& b = rig.Spawn("B", {8, 2, 20}).transform();
    Transform& c = rig.Spawn("C", {0, -3, 26}).transform();
    for (Transform* m : {&a, &b, &c}) group.AddMember(*m, 1.0f, 1.0f);
    VirtualCamera& cam = rig.SpawnWith<VirtualCamera>("Cam", {0, 0, 0});
    cam.SetFollow(&group.transform());
    cam.SetLookAt(&group.transform());
    cam.followOffset = {0, 1, -2};  // far too close for the group
    cam.frameGroup = true;
    cam.frameAspect = aspect;
    rig.system.UpdateCameras(1.0f / 60.0f);
    const glm::vec3 offset = cam.transform().position() - group.transform().position();
    EXPECT_GT(glm::length(offset), 10.0f);
    EXPECT_GT(glm::dot(glm::normalize(offset), glm::normalize(glm::vec3(0, 1, -2))), 0.9999f) << "along the offset";
    ExpectWholeGroupInView(cam, {&a, &b, &c}, 1.0f);

    cam.frameGroup = false;
    cam.damping = 0.0f;
    rig.system.UpdateCameras(1.0f / 60.0f);
    EXPECT_NEAR(glm::length(cam.transform().position() - group.transform().position()), std::sqrt(5.0f), 1e-4f);
  }
}

TEST(TargetGroup, FramingLeavesALongEnoughOffsetAlone) {
  CameraRig rig;
  TargetGroup& group = rig.SpawnWith<TargetGroup>("Group", {0, 0, 0});
  group.AddMember(rig.Spawn("A", {0, 0, 0}).transform(), 1.0f, 1.0f);
  VirtualCamera& cam = rig.SpawnWith<VirtualCamera>("Cam", {0, 0, 0});
  cam.SetFollow(&group.transform());
  cam.frameGroup = true;
  rig.system.UpdateCameras(1.0f / 60.0f);
  ExpectNear(cam.transform().position(), {0, 3, -6});
}

}  // namespace
}  // namespace tr::camera_test

/*
 * Runs JSON scenes through a headless engine and checks what the main camera ends up showing:
 * which virtual camera is live, whether the brain cuts or blends to it, and what stays on screen
 * when no camera is left. A test changes priorities, active flags or targets, then runs frames
 * before it looks, because the live camera and the main camera's pose are checked as the result of
 * an engine frame. Expected positions and angles come from the scene data, so the numbers here and
 * those scenes must change together.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CameraScene.h"

namespace tr::camera_test {
namespace {

using CameraBrainScene = CameraScene;

TEST_F(CameraBrainScene, HighestPriorityIsLiveAndTheFirstFrameCutsToIt) {
  Load("priorities.json");
  VirtualCamera& high = Camera("High");
  Frame();
  EXPECT_EQ(cameras->liveCamera(), &high);
  EXPECT_EQ(Brain().liveCamera(), &high);
  EXPECT_FALSE(Brain().isBlending()) << "no blend in from where the main camera was authored";
  ExpectNear(MainCamera().position(), {10, 2, 0});
  ExpectSameRotation(MainCamera().rotation(), EulerDegrees({0, -30, 0}));
  EXPECT_FLOAT_EQ(Brain().fieldOfView(), 80.0f);

  // Unlike the first frame, a change from one live camera to another has a view to start from, so
  // here a blend is expected.
  Camera("Low").SetPriority(30);
  Frame();
  EXPECT_EQ(cameras->liveCamera(), &Camera("Low"));
  EXPECT_TRUE(Brain().isBlending());
}

TEST_F(CameraBrainScene, DisabledComponentsAndInactiveObjectsAreNeverLive) {
  Load("priorities.json");
  Frame();
  Camera("High").SetEnabled(false);
  Frame();
  EXPECT_EQ(cameras->liveCamera(), &Camera("Middle"));
  // The other way to drop out: the component stays enabled and its object goes inactive. Either
  // one alone must disqualify a camera.
  Object("Middle").SetActive(false);
  Frame();
  EXPECT_EQ(cameras->liveCamera(), &Camera("Low"));
}

TEST_F(CameraBrainScene, EqualPrioritiesGoToTheMostRecentlyEligibleOrReprioritised) {
  Load("ties.json");
  VirtualCamera& first = Camera("First");
  VirtualCamera& second = Camera("Second");
  // Kept as references because Object() and Camera() find active objects only and abort otherwise,
  // while this test has to reach both objects after switching them off.
  SceneObject& firstObject = first.object();
  SceneObject& secondObject = second.object();
  Frame();
  EXPECT_EQ(cameras->liveCamera(), &first) << "a fresh scene: the first created wins";

  secondObject.SetActive(false);
  Frame();
  secondObject.SetActive(true);
  Frame();
  EXPECT_EQ(cameras->liveCamera(), &second) << "re-activated last: most recent wins";
  first.SetPriority(10);
  Frame();
  EXPECT_EQ(cameras->liveCamera(), &second) << "setting the same priority changes nothing";

  // Going to 11 and back to 10 ends on the same tie as before, but both steps are real changes, so
  // First now counts as the more recent one.
  first.SetPriority(11);
  Frame();
  first.SetPriority(10);
  Frame();
  EXPECT_EQ(cameras->liveCamera(), &first) << "its priority changed last";

  // Both become eligible again on the same frame: creation order decides, whatever the order within it.
  firstObject.SetActive(false);
  secondObject.SetActive(false);
  // A frame with both cameras off makes them lose their eligibility before they return together.
  Frame();
  firstObject.SetActive(true);
  secondObject.SetActive(true);
  Frame();
  EXPECT_EQ(cameras->liveCamera(), &first);
  ExpectNear(MainCamera().position(), {1, 0, 0});
}

TEST_F(CameraBrainScene, BlendEasesThroughTheHalfwayViewAndEndsOnTheNewCamera) {
  Load("priorities.json");
  Frame();
  // The two end views are copied before the change, so the blend is measured against fixed values.
  const CameraView from = Camera("High").view();
  const CameraView to = Camera("Low").view();
  Camera("Low").SetPriority(30);
  Frame();
  ExpectNear(MainCamera().position(), from.position);  // the frame of the change still shows the old view

  // 15 frames of 1/60 s, a quarter of a blend that is half done after 30 frames. A linear blend
  // would have covered 0.25 of the distance here, so the limit of 0.2 tells easing from none.
  Simulate(0.25f);
  const float quarter =
      glm::distance(MainCamera().position(), from.position) / glm::distance(to.position, from.position);
  EXPECT_GT(quarter, 0.0f);
  EXPECT_LT(quarter, 0.2f) << "eases in: slower than linear at the start";

  Simulate(0.25f);
  // The easing has to pass through 0.5 at half the time, so the eased view can be compared with a
  // plain halfway blend.
  const CameraView half = BlendViews(from, to, 0.5f);
  ExpectNear(MainCamera().position(), half.position, 1e-3f);
  ExpectSameRotation(MainCamera().rotation(), half.rotation, 1e-3f);
  EXPECT_NEAR(Brain().fieldOfView(), 60.0f, 1e-2f);
  ExpectSameRotation(MainCamera().rotation(), EulerDegrees({0, 0, 0}), 1e-3f);  // between -30 and +30 yaw
  EXPECT_TRUE(Brain().isBlending());

  // One frame more than the remaining half second, since sixtieths added up in float could stop
  // just short of the end.
  Simulate(0.5f + kFrame);
  EXPECT_FALSE(Brain().isBlending());
  ExpectNear(MainCamera().position(), to.position, 1e-5f);
  ExpectSameRotation(MainCamera().rotation(), to.rotation, 1e-5f);
  EXPECT_FLOAT_EQ(Brain().fieldOfView(), to.fieldOfView);
}

TEST_F(CameraBrainScene, ChangingCameraMidBlendStartsFromTheViewShown) {
  Load("priorities.json");
  Frame();
  Camera("Low").SetPriority(30);
  Frame();
  // 24 frames, so the view shown lies between High and Low and matches neither.
  Simulate(0.4f);
  const glm::vec3 shown = MainCamera().position();
  Camera("Middle").SetPriority(40);
  Frame();
  ExpectNear(MainCamera().position(), shown, 1e-6f);
  Frame();
  EXPECT_LT(glm::distance(MainCamera().position(), shown), 0.01f) << "no jump back to either camera";
  // With the frame above this makes 61 steps, again one more than the full second.
  Simulate(1.0f);
  ExpectNear(MainCamera().position(), Camera("Middle").view().position, 1e-5f);
}

TEST_F(CameraBrainScene, ZeroBlendTimeCuts) {
  Load("ties.json");
  Frame();
  Camera("Second").SetPriority(11);
  Frame();
  EXPECT_FALSE(Brain().isBlending());
  // The new camera's position shows in the very frame of the change, where a timed blend would
  // still show the old view.
  ExpectNear(MainCamera().position(), {2, 0, 0});
}

// The game's director: priorities 0/1 by camera object name, targets set and cleared, and every camera
// object switched off and back on.
class DirectorScene : public CameraScene {
 protected:
  // Sets both priorities in one call, so exactly one camera holds 1 when the name matches; any
  // other name leaves both at 0. Both objects must be active, or Camera() aborts.
  void Live(const std::string& name) {
    for (const char* cam : {"StartCamera", "RaceCamera"}) Camera(cam).SetPriority(name == cam ? 1 : 0);
  }
  // Call this while both objects are active. The pointers are then the way to switch them back on,
  // since a lookup by name no longer finds them.
  std::vector<SceneObject*> CameraObjects() { return {&Object("StartCamera"), &Object("RaceCamera")}; }
};

TEST_F(DirectorScene, WithEveryCameraInactiveTheViewFreezesExactly) {
  Load("director.json");
  Frame();
  Live("RaceCamera");
  Simulate(0.3f);  // mid-blend
  ASSERT_TRUE(Brain().isBlending());
  const std::vector<SceneObject*> objects = CameraObjects();
  for (SceneObject* o : objects) o->SetActive(false);
  Frame();
  // Taken after the first frame without a live camera. The comparisons below have no tolerance, so
  // even a tiny drift over the 120 frames fails.
  const glm::vec3 position = MainCamera().position();
  const glm::quat rotation = MainCamera().rotation();
  const float fov = Brain().fieldOfView();

  Object("Player").transform().SetPosition({5, 0, 50});  // the targets keep moving
  Simulate(2.0f);
  EXPECT_EQ(cameras->liveCamera(), nullptr);
  EXPECT_EQ(Brain().liveCamera(), nullptr);
  EXPECT_EQ(MainCamera().position(), position);
  EXPECT_EQ(MainCamera().rotation(), rotation);
  EXPECT_EQ(Brain().fieldOfView(), fov);

  // Re-activation: the priority-1 camera is live again and blends in from the frozen view.
  for (SceneObject* o : objects) o->SetActive(true);
  Frame();
  EXPECT_EQ(cameras->liveCamera(), &Camera("RaceCamera"));
  EXPECT_EQ(MainCamera().position(), position);
  EXPECT_TRUE(Brain().isBlending());
  // Far longer than the blend, because the damped follow also has to catch up with the player that
  // moved while the cameras were off.
  Simulate(5.0f);
  EXPECT_FALSE(Brain().isBlending());
  const glm::vec3 behindPlayer = glm::vec3(5, 0, 50) + glm::vec3(0, 3, -6);
  ExpectNear(MainCamera().position(), behindPlayer, 1e-2f);
}

TEST_F(DirectorScene, RetargetingAndClearingTargets) {
  Load("director.json");
  Frame();
  VirtualCamera& start = Camera("StartCamera");
  EXPECT_EQ(cameras->liveCamera(), &start);
  ExpectNear(MainCamera().position(), {4, 6, -10});  // snapped to its first target

  start.SetFollow(&Object("Rival").transform());
  start.SetLookAt(&Object("Rival").transform());
  Frame();
  EXPECT_GT(glm::distance(MainCamera().position(), glm::vec3(34, 6, 30)), 1.0f) << "a second target is damped";
  Simulate(3.0f);
  ExpectNear(MainCamera().position(), {34, 6, 30}, 1e-2f);
  // The camera rests at (34, 6, 30) with the offset (4, 6, -10), which puts the target at (30, 0,
  // 40). The direction towards it is therefore the offset reversed.
  EXPECT_GT(glm::dot(MainCamera().forward(), glm::normalize(glm::vec3(-4, -6, 10))), 0.999f);

  start.SetFollow(nullptr);
  start.SetLookAt(nullptr);
  const glm::vec3 position = MainCamera().position();
  const glm::quat rotation = MainCamera().rotation();
  // Moving the old target after clearing it shows that the camera has let go of it.
  Object("Rival").transform().SetPosition({0, 0, 100});
  Simulate(1.0f);
  EXPECT_EQ(MainCamera().position(), position);
  EXPECT_EQ(MainCamera().rotation(), rotation);
}

TEST_F(CameraBrainScene, BadCameraDataNamesTheField) {
  // Calls the builder directly because Load() asserts success. The texts below are all looked for
  // after this one load, so the error list has to cover each of them.
  EXPECT_FALSE(engine.builder().LoadScene("scenes/bad_camera.json", errors));
  const std::string all = errors.ToString();
  EXPECT_NE(all.find("VirtualCamera.binding"), std::string::npos) << all;
  EXPECT_NE(all.find("World, TargetYaw"), std::string::npos) << all;
  EXPECT_NE(all.find("@nobody"), std::string::npos) << all;
}

}  // namespace
}  // namespace tr::camera_test

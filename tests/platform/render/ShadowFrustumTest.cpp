#include "platform/render/ShadowFrustum.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tr {
namespace {

glm::vec3 LightClip(const ShadowView& view, glm::vec3 world) {
  const glm::vec4 clip = view.viewProjection * glm::vec4(world, 1.0f);
  return glm::vec3(clip) / clip.w;
}

// Points the camera sees, out to the shadow distance.
std::vector<glm::vec3> ViewSlice(const RenderCamera& camera, float aspect, float distance) {
  std::vector<glm::vec3> points;
  const float tanY = std::tan(glm::radians(camera.fovY) * 0.5f);
  for (const float d : {camera.nearPlane, distance * 0.5f, distance}) {
    for (const float sx : {-1.0f, 0.0f, 1.0f}) {
      for (const float sy : {-1.0f, 0.0f, 1.0f}) {
        points.push_back(camera.position + camera.rotation * glm::vec3(sx * tanY * aspect * d, sy * tanY * d, d));
      }
    }
  }
  return points;
}

TEST(ShadowFrustum, CoversWhatTheCameraSeesWithinTheShadowDistance) {
  DirectionalLight light;
  const glm::vec3 directions[] = {{0.35f, -1.0f, 0.45f}, {0.0f, -1.0f, 0.0f}, {1.0f, -0.2f, 0.0f}};
  const glm::quat rotations[] = {glm::angleAxis(glm::radians(24.0f), glm::vec3(1, 0, 0)),
                                 glm::angleAxis(glm::radians(-120.0f), glm::vec3(0, 1, 0)),
                                 glm::angleAxis(glm::radians(80.0f), glm::vec3(1, 0, 0))};
  for (const glm::vec3& direction : directions) {
    for (const glm::quat& rotation : rotations) {
      light.direction = direction;
      RenderCamera camera;
      camera.position = {3.0f, 8.0f, -20.0f};
      camera.rotation = rotation;
      const ShadowView view = FitShadowView(light, camera, 0.5625f, 1024);
      for (const glm::vec3& p : ViewSlice(camera, 0.5625f, light.shadowDistance)) {
        const glm::vec3 clip = LightClip(view, p);
        for (int axis = 0; axis < 3; ++axis) {
          EXPECT_LE(std::abs(clip[axis]), 1.0f)
              << "axis " << axis << " light (" << direction.x << ", " << direction.y << ", " << direction.z << ")";
        }
      }
    }
  }
}

// Snapping to whole texels is what keeps shadow edges still while the camera glides along.
TEST(ShadowFrustum, CameraMovesShiftTheMapByWholeTexels) {
  DirectionalLight light;
  RenderCamera camera;
  camera.rotation = glm::angleAxis(glm::radians(24.0f), glm::vec3(1, 0, 0));
  const int mapSize = 1024;
  const glm::vec3 fixedPoint(1.0f, 0.0f, 10.0f);
  const ShadowView first = FitShadowView(light, camera, 0.5625f, mapSize);
  const glm::vec2 before = glm::vec2(LightClip(first, fixedPoint)) * (static_cast<float>(mapSize) * 0.5f);
  for (const float step : {0.013f, 0.37f, 1.9f}) {
    camera.position = glm::vec3(step, 0.0f, step * 3.0f);
    const ShadowView moved = FitShadowView(light, camera, 0.5625f, mapSize);
    EXPECT_FLOAT_EQ(moved.texelSize, first.texelSize);
    const glm::vec2 after = glm::vec2(LightClip(moved, fixedPoint)) * (static_cast<float>(mapSize) * 0.5f);
    const glm::vec2 shift = after - before;
    EXPECT_NEAR(shift.x, std::round(shift.x), 0.02f) << "step " << step;
    EXPECT_NEAR(shift.y, std::round(shift.y), 0.02f) << "step " << step;
  }
}

}  // namespace
}  // namespace tr

/*
 * Checks how the light's view is fitted around what the camera sees, both as a single map and as a
 * near and a far cascade. Sample points from the camera's view are projected into light space,
 * where they must land inside the map. The last test moves the camera and measures how far a fixed
 * world point shifts in each map, which must be a whole number of texels.
 */
#include "platform/render/ShadowFrustum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace tr {
namespace {

// Takes a world point to the light's normalised coordinates, where the map covers -1 to 1 on each
// axis.
glm::vec3 LightClip(const ShadowView& view, glm::vec3 world) {
  const glm::vec4 clip = view.viewProjection * glm::vec4(world, 1.0f);
  return glm::vec3(clip) / clip.w;
}

// Points the camera sees between `from` (the near plane when 0) and `distance` ahead.
std::vector<glm::vec3> ViewSlice(const RenderCamera& camera, float aspect, float distance, float from = 0.0f) {
  std::vector<glm::vec3> points;
  const float tanY = std::tan(glm::radians(camera.fovY) * 0.5f);
  const float first = std::max(from, camera.nearPlane);
  for (const float d : {first, (first + distance) * 0.5f, distance}) {
    for (const float sx : {-1.0f, 0.0f, 1.0f}) {
      for (const float sy : {-1.0f, 0.0f, 1.0f}) {
        // At depth d the view reaches tanY * d up and aspect times that sideways: with a 90 degree
        // fov and an aspect of 0.5, that is 10 and 5 at depth 10. Three depths by nine directions
        // give 27 points, including the corners, where a fit that is too tight fails first.
        points.push_back(camera.position + camera.rotation * glm::vec3(sx * tanY * aspect * d, sy * tanY * d, d));
      }
    }
  }
  return points;
}

TEST(ShadowFrustum, CoversWhatTheCameraSeesWithinTheShadowDistance) {
  DirectionalLight light;
  // A slanted, a vertical and a nearly level light. The vertical one is parallel to the Y axis,
  // which therefore cannot serve as the up vector of its view.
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

bool Covers(const ShadowView& view, glm::vec3 world) {
  const glm::vec3 clip = LightClip(view, world);
  return std::abs(clip.x) <= 1.0f && std::abs(clip.y) <= 1.0f && std::abs(clip.z) <= 1.0f;
}

// The near cascade holds the first quarter of the shadowed view in finer texels; the far one the rest, so
// every shadowed point the near one leaves out lies in the far one.
TEST(ShadowFrustum, CascadesSplitTheViewNearFineFarCoarse) {
  DirectionalLight light;
  light.direction = {0.35f, -1.0f, 0.45f};
  struct Case {
    float fovY;
    glm::quat rotation;
  };
  for (const Case c : {Case{55.0f, glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0))},
                       Case{70.0f, glm::angleAxis(glm::radians(-120.0f), glm::vec3(0, 1, 0))},
                       Case{40.0f, glm::angleAxis(glm::radians(80.0f), glm::vec3(1, 0, 0))}}) {
    RenderCamera camera;
    camera.position = {3.0f, 8.0f, -20.0f};
    camera.rotation = c.rotation;
    camera.fovY = c.fovY;
    const auto cascades = FitShadowCascades(light, camera, 0.5625f, {NearCascadeSize(1024), 1024});
    // Both slices include this distance, so a gap between the cascades would show up here.
    const float split = light.shadowDistance * kNearCascadeShare;
    for (const glm::vec3& p : ViewSlice(camera, 0.5625f, split)) {
      EXPECT_TRUE(Covers(cascades[0], p)) << "near cascade, fov " << c.fovY;
    }
    for (const glm::vec3& p : ViewSlice(camera, 0.5625f, light.shadowDistance, split)) {
      EXPECT_TRUE(Covers(cascades[1], p)) << "far cascade, fov " << c.fovY;
    }
    // The near texels must be more than twice as fine, although the near map has its own size.
    EXPECT_LT(cascades[0].texelSize * 2.0f, cascades[1].texelSize) << "fov " << c.fovY;
    // The far cascade covers less of the view than a single map of the same size, so its texels
    // may not be coarser.
    EXPECT_LE(cascades[1].texelSize, FitShadowView(light, camera, 0.5625f, 1024).texelSize);
  }
}

// Snapping to whole texels is what keeps shadow edges still while the camera glides along.
TEST(ShadowFrustum, CameraMovesShiftTheMapByWholeTexels) {
  DirectionalLight light;
  RenderCamera camera;
  camera.rotation = glm::angleAxis(glm::radians(24.0f), glm::vec3(1, 0, 0));
  const int mapSize = 1024;
  const glm::vec3 fixedPoint(1.0f, 0.0f, 10.0f);
  // In the same order as the views from fitAll, because each shift is scaled by its own map's
  // size.
  const std::array<int, 3> sizes{mapSize, NearCascadeSize(mapSize), mapSize};
  const auto fitAll = [&] {
    const auto cascades = FitShadowCascades(light, camera, 0.5625f, {sizes[1], sizes[2]});
    return std::array<ShadowView, 3>{FitShadowView(light, camera, 0.5625f, mapSize), cascades[0], cascades[1]};
  };
  const auto first = fitAll();
  for (const float step : {0.013f, 0.37f, 1.9f}) {
    camera.position = glm::vec3(step, 0.0f, step * 3.0f);
    const auto moved = fitAll();
    for (std::size_t i = 0; i < first.size(); ++i) {
      // Whole-texel steps only make sense on a fixed grid, so moving must not change the texel
      // size.
      EXPECT_FLOAT_EQ(moved[i].texelSize, first[i].texelSize);
      // Clip space is 2 wide, so half the map size turns it into texels: with 1024, a shift of
      // 0.0078125 is 4 texels.
      const float scale = static_cast<float>(sizes[i]) * 0.5f;
      const glm::vec2 shift =
          (glm::vec2(LightClip(moved[i], fixedPoint)) - glm::vec2(LightClip(first[i], fixedPoint))) * scale;
      // The distance to the nearest whole number; the small tolerance absorbs float rounding.
      EXPECT_NEAR(shift.x, std::round(shift.x), 0.02f) << "step " << step << ", view " << i;
      EXPECT_NEAR(shift.y, std::round(shift.y), 0.02f) << "step " << step << ", view " << i;
    }
  }
}

}  // namespace
}  // namespace tr

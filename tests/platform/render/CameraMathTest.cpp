/*
 * Checks the conversions between world space and surface pixels by placing a camera, projecting
 * points whose place on the surface is known, and sending pixels out as rays and back. The
 * conventions fixed here are +Z forward, +X right, +Y up and pixel Y growing downwards. Each test
 * builds its own camera, so no state is shared.
 */
#include "platform/render/CameraMath.h"

#include <gtest/gtest.h>

namespace tr {
namespace {

// The centre, where a point straight ahead must land, is (540 / 2, 960 / 2) = (270, 480).
constexpr glm::ivec2 kSurface{540, 960};

// glm::quat takes w first, so the default rotation is the identity.
RenderCamera At(glm::vec3 position, glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
  RenderCamera camera;
  camera.position = position;
  camera.rotation = rotation;
  return camera;
}

TEST(CameraMath, IdentityLooksAlongPlusZWithPlusXRightAndPlusYUp) {
  const RenderCamera camera = At(glm::vec3(0.0f));
  const auto ahead = WorldToScreen(camera, kSurface, {0.0f, 0.0f, 10.0f});
  ASSERT_TRUE(ahead.has_value());
  EXPECT_NEAR(ahead->x, 270.0f, 0.01f);
  EXPECT_NEAR(ahead->y, 480.0f, 0.01f);
  EXPECT_GT(WorldToScreen(camera, kSurface, {2.0f, 0.0f, 10.0f})->x, 270.0f);
  EXPECT_LT(WorldToScreen(camera, kSurface, {0.0f, 2.0f, 10.0f})->y, 480.0f) << "interface Y grows downwards";
  // A point behind the camera gives no value; dividing by its negative depth would otherwise yield
  // a mirrored but plausible pixel.
  EXPECT_FALSE(WorldToScreen(camera, kSurface, {0.0f, 0.0f, -10.0f}).has_value());
}

TEST(CameraMath, PositiveYawTurnsForwardTowardsPlusX) {
  const RenderCamera camera = At({1.0f, 2.0f, 3.0f}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  // The camera's position plus 10 along X, which is straight ahead after the quarter turn.
  const auto ahead = WorldToScreen(camera, kSurface, {11.0f, 2.0f, 3.0f});
  ASSERT_TRUE(ahead.has_value());
  EXPECT_NEAR(ahead->x, 270.0f, 0.01f);
  // Facing +X, the camera's right is -Z.
  EXPECT_GT(WorldToScreen(camera, kSurface, {11.0f, 2.0f, 1.0f})->x, 270.0f);
}

TEST(CameraMath, ScreenRayRoundTripsThroughWorldToScreen) {
  const RenderCamera camera = At({0.0f, 7.0f, -9.0f}, glm::angleAxis(glm::radians(24.0f), glm::vec3(1, 0, 0)) *
                                                          glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0)));
  for (const glm::vec2 pixel : {glm::vec2(270.0f, 480.0f), glm::vec2(10.0f, 20.0f), glm::vec2(530.0f, 900.0f)}) {
    const Ray ray = ScreenToWorldRay(camera, kSurface, pixel);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // Every point along the ray projects to the same pixel, so the distance 25 is arbitrary as
    // long as it lies in view.
    const auto back = WorldToScreen(camera, kSurface, ray.origin + ray.direction * 25.0f);
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(back->x, pixel.x, 0.05f);
    EXPECT_NEAR(back->y, pixel.y, 0.05f);
  }
  const Ray centre = ScreenToWorldRay(camera, kSurface, {270.0f, 480.0f});
  const glm::vec3 forward = glm::normalize(camera.rotation) * glm::vec3(0.0f, 0.0f, 1.0f);
  EXPECT_NEAR(glm::dot(centre.direction, forward), 1.0f, 1e-5f);
}

TEST(CameraMath, DegenerateInputsGiveFiniteMatrices) {
  RenderCamera camera;
  camera.fovY = 0.0f;
  camera.nearPlane = 0.0f;
  camera.farPlane = -1.0f;
  // Length 2 instead of 1. Together with a zero field of view, a zero near plane and a far plane
  // before it, the plain formulas would divide by zero or scale the view.
  camera.rotation = glm::quat(0.0f, 0.0f, 0.0f, 2.0f);  // not normalised
  const glm::mat4 m = ProjectionMatrix(camera, 0.0f) * ViewMatrix(camera);
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      EXPECT_TRUE(std::isfinite(m[c][r]));
    }
  }
}

}  // namespace
}  // namespace tr

#include "platform/render/SkyOutline.h"

#include "platform/render/CameraMath.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace tr {
namespace {

// Whether a point lies inside a convex polygon given in order (either winding).
bool Inside(const SkyOutline& outline, glm::vec2 p) {
  if (outline.count < 3) return false;
  float sign = 0.0f;
  for (int i = 0; i < outline.count; ++i) {
    const glm::vec2 a = outline.corners[static_cast<std::size_t>(i)];
    const glm::vec2 b = outline.corners[static_cast<std::size_t>((i + 1) % outline.count)];
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (std::abs(cross) < 1e-6f) continue;
    if (sign == 0.0f) sign = cross;
    if ((cross > 0.0f) != (sign > 0.0f)) return false;
  }
  return true;
}

// The sky shader's colour minus the horizon colour, for a screen point.
float SkyDifference(const glm::mat4& inverse, glm::vec2 ndc, glm::vec3 toLight, float light) {
  const glm::vec4 far = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  const glm::vec3 direction = glm::normalize(glm::vec3(far) / far.w);
  const float height = std::clamp(direction.y, 0.0f, 1.0f);
  const float sun = std::max(glm::dot(direction, glm::normalize(toLight)), 0.0f);
  const float glow = light * (std::pow(sun, 600.0f) * 0.8f + std::pow(sun, 12.0f) * 0.18f);
  return height + glow;  // zero exactly where the shader gives the horizon colour (and no glow)
}

// Every point of the screen that the outline leaves out must show the horizon colour to within a fraction
// of an 8-bit step; the outline must leave out the ground when the camera looks down at it.
TEST(SkyOutline, LeavesOutOnlyWhatIsHorizonColoured) {
  struct Case {
    float pitch;  // degrees down
    glm::vec3 toLight;
    float light;
    bool cutsMost;  // looking down at the course: most of the screen is not sky
  };
  for (const Case c : {Case{20.0f, {0.3f, 0.77f, -0.4f}, 0.62f, true}, Case{60.0f, {0.0f, 1.0f, 0.0f}, 1.0f, true},
                       Case{0.0f, {0.0f, 0.2f, 1.0f}, 1.0f, false}, Case{-30.0f, {0.5f, 0.5f, 0.5f}, 2.0f, false},
                       Case{20.0f, {0.0f, -0.3f, 1.0f}, 1.0f, false}}) {
    RenderCamera camera;
    camera.fovY = 55.0f;
    camera.rotation = glm::angleAxis(glm::radians(c.pitch), glm::vec3(1, 0, 0));
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix(camera, 0.5625f) * ViewMatrix(camera));
    const SkyOutline outline = OutlineSky(inverse, c.toLight, c.light);
    int left = 0;
    for (int y = 0; y <= 40; ++y) {
      for (int x = 0; x <= 20; ++x) {
        const glm::vec2 ndc(static_cast<float>(x) / 10.0f - 1.0f, static_cast<float>(y) / 20.0f - 1.0f);
        if (Inside(outline, ndc)) continue;
        ++left;
        EXPECT_LT(SkyDifference(inverse, ndc, c.toLight, c.light), 0.5f / 255.0f)
            << "pitch " << c.pitch << " at " << ndc.x << ", " << ndc.y;
      }
    }
    if (c.cutsMost) {
      EXPECT_GT(left, 21 * 41 / 2) << "pitch " << c.pitch;
    }
  }
}

}  // namespace
}  // namespace tr

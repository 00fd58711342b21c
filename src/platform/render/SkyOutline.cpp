#include "platform/render/SkyOutline.h"

#include <algorithm>
#include <cmath>

namespace tr {

namespace {

// The sun's glow (0.8 cos^600 + 0.18 cos^12 of the angle to it, times its colour) stays under a quarter of
// an 8-bit step beyond this angle.
float GlowReach(float lightStrength) {
  if (lightStrength <= 0.0f) return 0.0f;
  const float cosine = std::pow(0.25f / 255.0f / (0.98f * lightStrength), 1.0f / 12.0f);
  return cosine >= 1.0f ? 0.0f : std::acos(cosine);
}

}  // namespace

SkyOutline OutlineSky(const glm::mat4& inverseViewProjection, glm::vec3 toLight, float lightStrength) {
  const std::array<glm::vec2, 4> screen{glm::vec2(-1.0f, -1.0f), glm::vec2(1.0f, -1.0f), glm::vec2(1.0f, 1.0f),
                                        glm::vec2(-1.0f, 1.0f)};
  SkyOutline whole;
  whole.count = 4;
  std::copy(screen.begin(), screen.end(), whole.corners.begin());

  // Below the lowest elevation that can still differ from the horizon colour, the sky is the clear colour.
  const float sunElevation =
      std::asin(std::clamp(glm::length(toLight) > 1e-6f ? glm::normalize(toLight).y : 1.0f, -1.0f, 1.0f));
  const float lowest = std::min(0.0f, sunElevation - GlowReach(lightStrength)) - 0.02f;
  if (lowest <= -1.5f) return whole;
  const float sine = std::sin(lowest);

  // A screen point's far-plane point is linear in its coordinates, and so is its w, which keeps one sign
  // across the screen. Directions at least `lowest` up satisfy y >= sine * |direction| >= sine * longest
  // (sine is negative), a half-plane on the screen that holds them all.
  std::array<glm::vec4, 4> far{};
  float longest = 0.0f;
  for (std::size_t i = 0; i < screen.size(); ++i) {
    far[i] = inverseViewProjection * glm::vec4(screen[i], 1.0f, 1.0f);
    if (std::abs(far[i].w) < 1e-12f) return whole;
    longest = std::max(longest, glm::length(glm::vec3(far[i]) / far[i].w));
  }
  const float side = far[0].w > 0.0f ? 1.0f : -1.0f;
  std::array<float, 4> height{};
  for (std::size_t i = 0; i < screen.size(); ++i) height[i] = side * (far[i].y - sine * longest * far[i].w);

  // The screen's square cut by the half-plane height >= 0.
  SkyOutline outline;
  for (std::size_t i = 0; i < screen.size(); ++i) {
    const std::size_t next = (i + 1) % screen.size();
    if (height[i] >= 0.0f) outline.corners[static_cast<std::size_t>(outline.count++)] = screen[i];
    if ((height[i] >= 0.0f) != (height[next] >= 0.0f)) {
      const float t = height[i] / (height[i] - height[next]);
      outline.corners[static_cast<std::size_t>(outline.count++)] = glm::mix(screen[i], screen[next], t);
    }
  }
  if (outline.count < 3) outline.count = 0;
  return outline;
}

}  // namespace tr

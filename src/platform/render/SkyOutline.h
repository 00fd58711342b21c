// Where on the screen the sky differs from its horizon colour, which the frame is cleared to: above the
// horizon, and below it only as far as the sun's glow still shows. The renderer draws the sky over that
// part alone, so a view of the course does not shade a screen of sky it then hides.
#pragma once

#include <array>

#include <glm/glm.hpp>

namespace tr {

struct SkyOutline {
  std::array<glm::vec2, 8> corners{};  // a convex polygon in normalised device coordinates, in order
  int count = 0;                       // 0: no sky to draw; 4: the whole screen when nothing can be left
};

// `inverseViewProjection` maps the screen to directions (the camera's rotation only, as the sky shader
// uses it); `toLight` points at the sun; `lightStrength` is the largest channel of its colour.
SkyOutline OutlineSky(const glm::mat4& inverseViewProjection, glm::vec3 toLight, float lightStrength);

}  // namespace tr

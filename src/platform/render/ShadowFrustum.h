// Where the directional light's shadow map looks: an orthographic box around the part of the
// camera's view that gets shadows, steady while the camera turns and snapped to whole texels
// so that shadow edges do not crawl as the camera moves.
#pragma once

#include "platform/render/RenderFrame.h"

#include <glm/glm.hpp>

namespace tr {

struct ShadowView {
  glm::mat4 viewProjection{1.0f};  // world to the light's clip space (OpenGL, depth -1..1)
  glm::vec3 centre{0.0f};          // world centre of the covered sphere
  float radius = 1.0f;             // world radius covered, units
  float texelSize = 0.0f;          // world size of one shadow-map texel, units
};

// Covers the camera's view from its near plane out to min(shadowDistance, far plane), plus
// `casterReach` units towards the light for casters outside the view.
ShadowView FitShadowView(const DirectionalLight& light, const RenderCamera& camera, float aspect, int mapSize,
                         float casterReach = 80.0f);

}  // namespace tr

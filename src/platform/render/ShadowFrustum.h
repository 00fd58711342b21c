// Where the directional light's shadow map looks: an orthographic box around the part of the
// camera's view that gets shadows, steady while the camera turns and snapped to whole texels
// so that shadow edges do not crawl as the camera moves. Two cascades: a fine map for the stretch next to
// the camera, where the runners' shadows are large on screen, and a coarse one out to the shadow distance.
#pragma once

#include "platform/render/RenderFrame.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>

namespace tr {

struct ShadowView {
  glm::mat4 viewProjection{1.0f};  // world to the light's clip space (OpenGL, depth -1..1)
  glm::vec3 centre{0.0f};          // world centre of the covered sphere
  float radius = 1.0f;             // world radius covered, units
  float texelSize = 0.0f;          // world size of one shadow-map texel, units
  // Texels of the map the view slice can read: [min, max) in x and y, three texels beyond the slice's
  // outline. Only these need drawing; a point read inside it with two texels to spare is in the slice.
  glm::ivec2 usedMin{0};
  glm::ivec2 usedMax{0};
};

inline constexpr int kShadowCascades = 2;
// The near cascade covers this share of the shadow distance: the runner the camera follows and its
// neighbours. A map's texel grows with the far end of its slice and a screen pixel with the distance,
// so where the near map ends its texel spans about two pixels and where the far map takes over about
// five (at the followed runner: three, where one map for the whole view gave eight).
inline constexpr float kNearCascadeShare = 0.25f;
// Texels per side of the near cascade for a shadow map of `mapSize`: fewer than the far one's, because on
// a CPU renderer the depth writes of the course's large boxes at the near map's density cost more than
// the sharper edge is worth (at 5/8 its texel is still under half of one map's for the whole view).
inline int NearCascadeSize(int mapSize) { return std::max(mapSize * 5 / 8, 1); }

// How far from the camera shadows reach: min(shadowDistance, far plane).
float ShadowReach(const DirectionalLight& light, const RenderCamera& camera);

// Covers the camera's view between `from` and `to` units ahead, plus `casterReach` units towards the
// light for casters outside the view.
ShadowView FitShadowSlice(const DirectionalLight& light, const RenderCamera& camera, float aspect, int mapSize,
                          float from, float to, float casterReach = 80.0f);

// The near cascade first (near plane to a quarter of the reach), then the far one (out to the reach), with
// `mapSizes` texels per side.
std::array<ShadowView, kShadowCascades> FitShadowCascades(const DirectionalLight& light, const RenderCamera& camera,
                                                          float aspect, std::array<int, kShadowCascades> mapSizes,
                                                          float casterReach = 80.0f);

// Covers the camera's view from its near plane out to min(shadowDistance, far plane), plus
// `casterReach` units towards the light for casters outside the view.
ShadowView FitShadowView(const DirectionalLight& light, const RenderCamera& camera, float aspect, int mapSize,
                         float casterReach = 80.0f);

}  // namespace tr

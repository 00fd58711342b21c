/*
 * Fits orthographic light views around slices of the camera's view. FitShadowSlice does the work:
 * it encloses the slice in a sphere, snaps the centre to a texel grid, builds the matrices and
 * finds the texels the slice can touch. FitShadowView calls it once for the whole range and
 * FitShadowCascades once per cascade, both ending at ShadowReach so that they agree on where
 * shadows stop.
 */
#include "platform/render/ShadowFrustum.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace tr {

ShadowView FitShadowSlice(const DirectionalLight& light, const RenderCamera& camera, float aspect, int mapSize,
                          float from, float to, float casterReach) {
  const glm::quat rotation = glm::normalize(camera.rotation);
  const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
  const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
  // The clamp keeps the tangent positive and finite; at 180 degrees it would blow up.
  const float tanY = std::tan(glm::radians(std::clamp(camera.fovY, 1.0f, 179.0f)) * 0.5f);
  const float tanX = tanY * (aspect > 0.0f ? aspect : 1.0f);
  const float nearPlane = std::max(from, 1e-4f);
  // Keeps some depth in the slice even when `to` is not beyond `from`.
  const float farPlane = std::max(to, nearPlane + 0.01f);

  // A sphere around the view slice does not change size as the camera turns.
  std::array<glm::vec3, 8> corners{};
  std::size_t n = 0;
  for (const float distance : {nearPlane, farPlane}) {
    for (const float sx : {-1.0f, 1.0f}) {
      for (const float sy : {-1.0f, 1.0f}) {
        corners[n++] =
            camera.position + forward * distance + right * (sx * tanX * distance) + up * (sy * tanY * distance);
      }
    }
  }
  glm::vec3 centre(0.0f);
  for (const glm::vec3& c : corners) centre += c / 8.0f;
  float radius = 0.0f;
  for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
  // Rounding up also makes the radius at least 1, so the texel size is never zero where it divides
  // below.
  radius = std::ceil(radius);  // whole units keep the texel size steady too

  glm::vec3 direction =
      glm::length(light.direction) > 1e-6f ? glm::normalize(light.direction) : glm::vec3(0.0f, -1.0f, 0.0f);
  // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
  // light uses Z.
  const glm::vec3 lightUp = std::abs(direction.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  const glm::mat4 orientation = glm::lookAt(glm::vec3(0.0f), direction, lightUp);

  const float texelSize = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
  // The orientation has no translation, so the grid is anchored to the world and not to the
  // camera. With radius 32 and 2048 texels a texel is 0.03125 units, and x = 1.01 snaps to 1.0.
  // Depth needs no snapping, as it does not move texels sideways.
  glm::vec3 lightSpaceCentre = glm::vec3(orientation * glm::vec4(centre, 1.0f));
  lightSpaceCentre.x = std::floor(lightSpaceCentre.x / texelSize) * texelSize;
  lightSpaceCentre.y = std::floor(lightSpaceCentre.y / texelSize) * texelSize;
  centre = glm::vec3(glm::inverse(orientation) * glm::vec4(lightSpaceCentre, 1.0f));

  // Backing off by the extra reach puts casters in front of the near plane at 0. With radius 32
  // and reach 80 the eye is 112 from the centre and the sphere fills depths 80 to 144, the far
  // plane.
  const glm::vec3 eye = centre - direction * (radius + casterReach);
  const glm::mat4 view = glm::lookAt(eye, centre, lightUp);
  const glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + casterReach);
  ShadowView shadow{projection * view, centre, radius, texelSize};
  // The slice is the hull of its corners, so it reads only inside their outline on the map.
  glm::vec2 low(static_cast<float>(mapSize));
  glm::vec2 high(0.0f);
  for (const glm::vec3& c : corners) {
    const glm::vec4 clip = shadow.viewProjection * glm::vec4(c, 1.0f);
    // Takes clip -1..1 to 0..mapSize texels.
    const glm::vec2 texel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * static_cast<float>(mapSize);
    low = glm::min(low, texel);
    high = glm::max(high, texel);
  }
  const glm::ivec2 size(std::max(mapSize, 1));
  // The margin may run past the border, so both ends are clamped to the map.
  shadow.usedMin = glm::clamp(glm::ivec2(glm::floor(low)) - 3, glm::ivec2(0), size);
  shadow.usedMax = glm::clamp(glm::ivec2(glm::ceil(high)) + 3, glm::ivec2(0), size);
  return shadow;
}

ShadowView FitShadowView(const DirectionalLight& light, const RenderCamera& camera, float aspect, int mapSize,
                         float casterReach) {
  return FitShadowSlice(light, camera, aspect, mapSize, camera.nearPlane, ShadowReach(light, camera), casterReach);
}

float ShadowReach(const DirectionalLight& light, const RenderCamera& camera) {
  // The lower bound uses the same near-plane minimum as FitShadowSlice, so the reach stays beyond
  // it even with a shadow distance of 0.
  return std::max(std::min(light.shadowDistance, camera.farPlane), std::max(camera.nearPlane, 1e-4f) + 0.01f);
}

std::array<ShadowView, kShadowCascades> FitShadowCascades(const DirectionalLight& light, const RenderCamera& camera,
                                                          float aspect, std::array<int, kShadowCascades> mapSizes,
                                                          float casterReach) {
  const float reach = ShadowReach(light, camera);
  // With a reach of 45 and a near plane of 0.1 the split is 11.25 and the far slice starts at 9.
  // The maximum matters when the near plane lies beyond a quarter of the reach.
  const float split = std::max(reach * kNearCascadeShare, camera.nearPlane + 0.01f);
  // The far slice starts a little before the split, so a point the near map leaves out at its very edge
  // still lies well inside the far one.
  return {FitShadowSlice(light, camera, aspect, mapSizes[0], camera.nearPlane, split, casterReach),
          FitShadowSlice(light, camera, aspect, mapSizes[1], split * 0.8f, reach, casterReach)};
}

}  // namespace tr

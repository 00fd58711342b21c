/*
 * Builds view and projection matrices from a camera and maps points between the world and surface
 * pixels. WorldToScreen and ScreenToWorldRay use the same projection * view product, one as it is
 * and one inverted, so on a surface of positive size they undo each other. Both flip Y, because
 * pixels count down and clip space counts up.
 */
#include "platform/render/CameraMath.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace tr {

namespace {

float SafeAspect(glm::ivec2 size) {
  return size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
}

}  // namespace

glm::mat4 ViewMatrix(const RenderCamera& camera) {
  const glm::quat rotation = glm::normalize(camera.rotation);
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(rotation);
  // Our forward (+Z) becomes OpenGL's -Z.
  const glm::mat4 mirrorZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  return mirrorZ * glm::inverse(world);
}

glm::mat4 ProjectionMatrix(const RenderCamera& camera, float aspect) {
  // The planes must be positive and apart, since glm::perspective divides by their difference: 0
  // and 0 become 0.0001 and 0.0001001.
  const float nearPlane = std::max(camera.nearPlane, 1e-4f);
  const float farPlane = std::max(camera.farPlane, nearPlane * 1.001f);
  const float fovY = glm::radians(std::clamp(camera.fovY, 1.0f, 179.0f));
  return glm::perspective(fovY, aspect > 0.0f ? aspect : 1.0f, nearPlane, farPlane);
}

std::optional<glm::vec2> WorldToScreen(const RenderCamera& camera, glm::ivec2 surfaceSize, const glm::vec3& world) {
  const glm::vec4 clip =
      ProjectionMatrix(camera, SafeAspect(surfaceSize)) * ViewMatrix(camera) * glm::vec4(world, 1.0f);
  // w is the depth in front of the eye; dividing by a negative one would mirror the point onto the
  // screen.
  if (clip.w <= 1e-6f) return std::nullopt;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  const glm::vec2 size(surfaceSize);
  return glm::vec2((ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y);
}

Ray ScreenToWorldRay(const RenderCamera& camera, glm::ivec2 surfaceSize, glm::vec2 pixel) {
  const glm::vec2 size = glm::max(glm::vec2(surfaceSize), glm::vec2(1.0f));
  // On a 540 x 960 surface pixel (270, 240) becomes (0, 0.5).
  const glm::vec2 ndc(pixel.x / size.x * 2.0f - 1.0f, 1.0f - pixel.y / size.y * 2.0f);
  const glm::mat4 inverse = glm::inverse(ProjectionMatrix(camera, SafeAspect(surfaceSize)) * ViewMatrix(camera));
  glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return Ray{glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

}  // namespace tr

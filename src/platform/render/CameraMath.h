// View and projection matrices for our left-handed world, and world <-> interface pixel mapping.
// Output matrices are OpenGL's: right-handed eye space looking down -Z, clip depth -1..1.
#pragma once

#include "platform/render/RenderFrame.h"

#include <glm/glm.hpp>

#include <optional>

namespace tr {

// World to eye space. Mirrors Z, so triangles wound counter-clockwise (seen from outside, in
// our world) arrive clockwise on screen: renderers cull with glFrontFace(GL_CW).
glm::mat4 ViewMatrix(const RenderCamera& camera);

// Perspective projection for a surface of width / height = aspect.
glm::mat4 ProjectionMatrix(const RenderCamera& camera, float aspect);

// Where a world point lands in interface pixels (origin top-left), or nothing when it lies
// behind the camera. Points outside the view return coordinates outside the surface.
std::optional<glm::vec2> WorldToScreen(const RenderCamera& camera, glm::ivec2 surfaceSize, const glm::vec3& world);

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// The world ray through an interface pixel (origin top-left), starting on the near plane.
Ray ScreenToWorldRay(const RenderCamera& camera, glm::ivec2 surfaceSize, glm::vec2 pixel);

}  // namespace tr

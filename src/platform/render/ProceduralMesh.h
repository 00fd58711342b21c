// Vertex and index data of the procedural mesh kinds, built on the CPU once per kind.
// Triangles wind counter-clockwise seen from outside (outward normal = (b - a) x (c - a)).
#pragma once

#include "platform/render/RenderFrame.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace tr {

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit length
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
};

// Half the size of the kind's bounding box, so that callers can scale a mesh to a size.
glm::vec3 MeshHalfExtents(MeshKind kind);

// Smooth surfaces use `segments` around their axis (at least 6).
MeshData BuildMesh(MeshKind kind, int segments = 24);

}  // namespace tr

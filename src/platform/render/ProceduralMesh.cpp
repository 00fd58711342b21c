#include "platform/render/ProceduralMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tr {

namespace {

constexpr float kPi = 3.14159265358979f;

std::uint32_t Index(const MeshData& mesh) { return static_cast<std::uint32_t>(mesh.vertices.size()); }

// A flat quad a-b-c-d (counter-clockwise from outside) with one normal.
void AddQuad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
  const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
  const std::uint32_t base = Index(mesh);
  for (const glm::vec3& p : {a, b, c, d}) mesh.vertices.push_back({p, normal});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void AddTriangle(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
  const std::uint32_t base = Index(mesh);
  for (const glm::vec3& p : {a, b, c}) mesh.vertices.push_back({p, normal});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
}

// Rows of a grid from a parametric surface, rows top to bottom, columns around +Y so that the
// quads face outward.
void AddGrid(MeshData& mesh, int rows, int columns, const auto& pointAt /* (row, column) -> vertex */) {
  const std::uint32_t base = Index(mesh);
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c <= columns; ++c) mesh.vertices.push_back(pointAt(r, c));
  }
  const auto at = [&](int r, int c) { return base + static_cast<std::uint32_t>(r * (columns + 1) + c); };
  // Rows that meet in a pole would give zero-area triangles; those are left out.
  const auto addTriangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3& pa = mesh.vertices[a].position;
    const glm::vec3& pb = mesh.vertices[b].position;
    const glm::vec3& pc = mesh.vertices[c].position;
    if (glm::length(glm::cross(pb - pa, pc - pa)) > 1e-7f) mesh.indices.insert(mesh.indices.end(), {a, b, c});
  };
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      addTriangle(at(r, c), at(r + 1, c), at(r + 1, c + 1));
      addTriangle(at(r, c), at(r + 1, c + 1), at(r, c + 1));
    }
  }
}

// Angle around +Y measured so that increasing it walks from +X towards -Z: with rows running
// downwards that winds the quads counter-clockwise from outside.
glm::vec3 Around(float angle) { return {std::cos(angle), 0.0f, -std::sin(angle)}; }

MeshData Box() {
  MeshData mesh;
  const float h = 0.5f;
  AddQuad(mesh, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});      // +X
  AddQuad(mesh, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h});  // -X
  AddQuad(mesh, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});      // +Y
  AddQuad(mesh, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});  // -Y
  AddQuad(mesh, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});      // +Z
  AddQuad(mesh, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});  // -Z
  return mesh;
}

// Sphere of radius 0.5 whose upper half is lifted by `lift` and lower half lowered by it: a
// sphere for 0, the round part of a capsule otherwise. The two halves share the equator ring
// twice (once per half) so that a capsule's band has its own rows.
MeshData RoundBody(int segments, float lift) {
  MeshData mesh;
  const int half = std::max(segments / 4, 3);
  for (const float side : {1.0f, -1.0f}) {
    AddGrid(mesh, half, segments, [&](int r, int c) {
      // Upper half runs from the pole down to the equator, lower half from the equator down.
      const float polar = side > 0.0f ? static_cast<float>(r) / static_cast<float>(half) * kPi * 0.5f
                                      : kPi * 0.5f + static_cast<float>(r) / static_cast<float>(half) * kPi * 0.5f;
      const float angle = static_cast<float>(c) / static_cast<float>(segments) * 2.0f * kPi;
      const glm::vec3 normal = Around(angle) * std::sin(polar) + glm::vec3(0.0f, std::cos(polar), 0.0f);
      return MeshVertex{normal * 0.5f + glm::vec3(0.0f, side * lift, 0.0f), glm::normalize(normal)};
    });
  }
  if (lift > 0.0f) {
    AddGrid(mesh, 1, segments, [&](int r, int c) {
      const glm::vec3 normal = Around(static_cast<float>(c) / static_cast<float>(segments) * 2.0f * kPi);
      return MeshVertex{normal * 0.5f + glm::vec3(0.0f, r == 0 ? lift : -lift, 0.0f), normal};
    });
  }
  return mesh;
}

MeshData Cylinder(int segments) {
  MeshData mesh;
  AddGrid(mesh, 1, segments, [&](int r, int c) {
    const glm::vec3 normal = Around(static_cast<float>(c) / static_cast<float>(segments) * 2.0f * kPi);
    return MeshVertex{normal * 0.5f + glm::vec3(0.0f, r == 0 ? 1.0f : -1.0f, 0.0f), normal};
  });
  for (const float side : {1.0f, -1.0f}) {
    const std::uint32_t centre = Index(mesh);
    mesh.vertices.push_back({{0.0f, side, 0.0f}, {0.0f, side, 0.0f}});
    for (int c = 0; c <= segments; ++c) {
      const glm::vec3 rim = Around(static_cast<float>(c) / static_cast<float>(segments) * 2.0f * kPi) * 0.5f;
      mesh.vertices.push_back({rim + glm::vec3(0.0f, side, 0.0f), {0.0f, side, 0.0f}});
    }
    for (int c = 0; c < segments; ++c) {
      const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(c);
      // Around() turns counter-clockwise seen from +Y, so the bottom cap reverses.
      if (side > 0.0f) {
        mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
      } else {
        mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
      }
    }
  }
  return mesh;
}

MeshData Cone(int segments) {
  MeshData mesh;
  // The side's normal leans up by the slope: radius 0.5 over height 1.
  AddGrid(mesh, 1, segments, [&](int r, int c) {
    const glm::vec3 around = Around(static_cast<float>(c) / static_cast<float>(segments) * 2.0f * kPi);
    const glm::vec3 normal = glm::normalize(around + glm::vec3(0.0f, 0.5f, 0.0f));
    return MeshVertex{r == 0 ? glm::vec3(0.0f, 0.5f, 0.0f) : around * 0.5f + glm::vec3(0.0f, -0.5f, 0.0f), normal};
  });
  const std::uint32_t centre = Index(mesh);
  mesh.vertices.push_back({{0.0f, -0.5f, 0.0f}, {0.0f, -1.0f, 0.0f}});
  for (int c = 0; c <= segments; ++c) {
    const glm::vec3 rim = Around(static_cast<float>(c) / static_cast<float>(segments) * 2.0f * kPi) * 0.5f;
    mesh.vertices.push_back({rim + glm::vec3(0.0f, -0.5f, 0.0f), {0.0f, -1.0f, 0.0f}});
  }
  for (int c = 0; c < segments; ++c) {
    const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(c);
    mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});  // seen from below
  }
  return mesh;
}

MeshData Ramp() {
  MeshData mesh;
  const float h = 0.5f;
  AddQuad(mesh, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});  // bottom
  AddQuad(mesh, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});      // high end, +Z
  AddQuad(mesh, {-h, -h, -h}, {-h, h, h}, {h, h, h}, {h, -h, -h});    // slope
  AddTriangle(mesh, {h, -h, -h}, {h, h, h}, {h, -h, h});              // +X side
  AddTriangle(mesh, {-h, -h, h}, {-h, h, h}, {-h, -h, -h});           // -X side
  return mesh;
}

MeshData Plane() {
  MeshData mesh;
  const float h = 5.0f;
  AddQuad(mesh, {-h, 0.0f, -h}, {-h, 0.0f, h}, {h, 0.0f, h}, {h, 0.0f, -h});
  return mesh;
}

}  // namespace

glm::vec3 MeshHalfExtents(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box:
    case MeshKind::Sphere:
    case MeshKind::Ramp:
    case MeshKind::Cone: return glm::vec3(0.5f);
    case MeshKind::Capsule:
    case MeshKind::Cylinder: return {0.5f, 1.0f, 0.5f};
    case MeshKind::Plane: return {5.0f, 0.0f, 5.0f};
  }
  return glm::vec3(0.5f);
}

MeshData BuildMesh(MeshKind kind, int segments) {
  segments = std::max(segments, 6);
  switch (kind) {
    case MeshKind::Box: return Box();
    case MeshKind::Sphere: return RoundBody(segments, 0.0f);
    case MeshKind::Capsule: return RoundBody(segments, 0.5f);
    case MeshKind::Cylinder: return Cylinder(segments);
    case MeshKind::Ramp: return Ramp();
    case MeshKind::Plane: return Plane();
    case MeshKind::Cone: return Cone(segments);
  }
  return Box();
}

}  // namespace tr

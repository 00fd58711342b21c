/*
 * Checks the generated triangle meshes that stand in for each shape. The parameterised tests build
 * every kind and examine its bounds, normals, winding and closedness, and one more test fixes
 * which way the ramp rises. Drawing depends on all of this: culling needs the winding, lighting
 * the normals, and placement the stated half extents.
 */
#include "platform/render/ProceduralMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace tr {
namespace {

// Supplies the readable suffix of each test's name, so a new kind needs a case here as well as an
// entry in the list of values.
const char* Name(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box: return "Box";
    case MeshKind::Sphere: return "Sphere";
    case MeshKind::Capsule: return "Capsule";
    case MeshKind::Cylinder: return "Cylinder";
    case MeshKind::Ramp: return "Ramp";
    case MeshKind::Plane: return "Plane";
    case MeshKind::Cone: return "Cone";
  }
  return "?";
}

class MeshKinds : public testing::TestWithParam<MeshKind> {};

TEST_P(MeshKinds, FillsItsDocumentedBoundsWithUnitNormals) {
  const MeshData mesh = BuildMesh(GetParam());
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  // Starts inverted, so the first vertex replaces both bounds.
  glm::vec3 low(1e9f);
  glm::vec3 high(-1e9f);
  for (const MeshVertex& v : mesh.vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  }
  for (const std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
  // Both sides are compared with the same half extents, so the mesh must also be centred on the
  // origin.
  const glm::vec3 half = MeshHalfExtents(GetParam());
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(low[axis], -half[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(high[axis], half[axis], 1e-4f) << "axis " << axis;
  }
}

// Winding and normals agree and point outward: what culling and lighting rely on.
TEST_P(MeshKinds, TrianglesWindCounterClockwiseSeenFromOutside) {
  const MeshData mesh = BuildMesh(GetParam());
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    const MeshVertex& a = mesh.vertices[mesh.indices[t]];
    const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
    const MeshVertex& c = mesh.vertices[mesh.indices[t + 2]];
    // Points to the side from which a, b, c run counter-clockwise; its length is twice the
    // triangle's area, so zero means degenerate.
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t / 3;
    const glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
    for (const MeshVertex* v : {&a, &b, &c}) {
      EXPECT_GT(glm::dot(face, v->normal), 0.0f) << "triangle " << t / 3;
    }
    // Every kind is convex, so faces turn away from a point inside (the plane has no inside).
    const glm::vec3 inside = GetParam() == MeshKind::Ramp ? glm::vec3(0.0f, -0.25f, 0.25f) : glm::vec3(0.0f);
    // The ramp's slope passes through the origin, where the product would be zero, so it uses a
    // point beneath the slope instead.
    if (GetParam() != MeshKind::Plane) {
      EXPECT_GT(glm::dot(face, centroid - inside), 0.0f) << "triangle " << t / 3;
    }
  }
}

// Closed solids cast whole shadows and never show a gap: every edge belongs to two triangles.
TEST_P(MeshKinds, SolidsAreClosed) {
  if (GetParam() == MeshKind::Plane) GTEST_SKIP() << "the plane is one-sided by design";
  const MeshData mesh = BuildMesh(GetParam());
  using Key = std::tuple<long, long, long>;
  // Vertices at one position may be repeated with different normals, so edges are matched by
  // position, rounded to 1/10000 of a unit.
  const auto key = [](const glm::vec3& p) {
    return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
  };
  std::map<std::pair<Key, Key>, int> edges;
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    for (int e = 0; e < 3; ++e) {
      Key p = key(mesh.vertices[mesh.indices[t + static_cast<std::size_t>(e)]].position);
      Key q = key(mesh.vertices[mesh.indices[t + static_cast<std::size_t>((e + 1) % 3)]].position);
      // Neighbouring triangles run along their shared edge in opposite directions; ordering the
      // ends gives both the same key.
      if (q < p) std::swap(p, q);
      ++edges[{p, q}];
    }
  }
  int open = 0;
  // A count of one is a hole, and more than two means surfaces overlap.
  for (const auto& [edge, count] : edges) open += count == 2 ? 0 : 1;
  EXPECT_EQ(open, 0);
}

INSTANTIATE_TEST_SUITE_P(All, MeshKinds,
                         testing::Values(MeshKind::Box, MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder,
                                         MeshKind::Ramp, MeshKind::Plane, MeshKind::Cone),
                         [](const testing::TestParamInfo<MeshKind>& p) { return std::string(Name(p.param)); });

TEST(ProceduralMesh, RampRisesTowardsPlusZ) {
  const MeshData mesh = BuildMesh(MeshKind::Ramp);
  for (const MeshVertex& v : mesh.vertices) {
    // Picks the vertices at the full height of 0.5.
    if (v.position.y > 0.49f) {
      EXPECT_NEAR(v.position.z, 0.5f, 1e-5f) << "the top edge is at the +Z end";
    }
  }
}

}  // namespace
}  // namespace tr

/*
 * Packs the geometry of every mesh kind into one vertex buffer and one index buffer at
 * construction, then streams a sorted instance buffer each frame. Prepare must run before
 * HasShadowCasters or a draw method, because it fills both groups_ and the instance buffer that
 * they read. A draw method picks a slice of that buffer through groups_ and the geometry through
 * ranges_. All draws share one vertex array, whose instance pointers are moved from group to
 * group.
 */
#include "platform/window/GlMeshPass.h"

#include "platform/render/ProceduralMesh.h"
#include "platform/window/ShaderSources.h"

#include <algorithm>
#include <cstdint>

namespace tr {

namespace {

// Alpha from 0.999 up counts as opaque, so 0.9995 still writes depth while 0.99 goes through
// blending.
bool IsBlended(const MeshDraw& draw) { return draw.colour.a < 0.999f; }

}  // namespace

GlMeshPass::GlMeshPass() {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  for (int kind = 0; kind < kMeshKindCount; ++kind) {
    const MeshData mesh = BuildMesh(static_cast<MeshKind>(kind));
    // ES 3.0 has no base-vertex draws, so the indices are made absolute here.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // Taken before this kind's indices are appended, so the size so far is its first index. If the
    // first kind has 24 vertices and 36 indices, the second gets firstIndex 36 and base 24.
    ranges_[static_cast<std::size_t>(kind)] =
        Range{static_cast<GLint>(indices.size()), static_cast<GLsizei>(mesh.indices.size())};
    vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    for (const std::uint32_t index : mesh.indices) indices.push_back(base + index);
  }

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glGenBuffers(1, &instanceBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(shaders::kPosition);
  glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        BufferOffset(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(shaders::kNormal);
  glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        BufferOffset(offsetof(MeshVertex, normal)));
  // The vertex array records the element buffer binding, so this must happen while vao_ is bound;
  // the draws never bind the index buffer again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Four matrix columns and the colour, which relies on kColour being kModel0 + 4. Divisor 1
  // advances them once per instance; their pointers are set in DrawGroup.
  for (unsigned i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(shaders::kModel0 + i);
    glVertexAttribDivisor(shaders::kModel0 + i, 1);
  }
  glBindVertexArray(0);
}

GlMeshPass::~GlMeshPass() {
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vao_);
}

void GlMeshPass::Prepare(const std::vector<MeshDraw>& draws, glm::vec3 eye) {
  // Counting sort by (blended, kind, not casting): one pass to count, one to place.
  constexpr int kBuckets = 2 * kMeshKindCount * 2;
  // Counts go one slot up, so the running sum turns them into start positions: bucket sizes 2, 0,
  // 3 give 0, 2, 2, 5. The extra last entry ends up as the total.
  std::array<int, kBuckets + 1> start{};
  const auto bucketOf = [](const MeshDraw& draw) {
    const int group = (IsBlended(draw) ? kMeshKindCount : 0) + static_cast<int>(draw.kind);
    return group * 2 + (draw.castsShadow ? 0 : 1);
  };
  for (const MeshDraw& draw : draws) {
    // Draws with an unknown kind or no visible alpha are dropped. The placing loop must apply the
    // same test, or it would write into slots that were never counted.
    if (static_cast<int>(draw.kind) >= kMeshKindCount || draw.colour.a <= 0.0f) continue;
    ++start[static_cast<std::size_t>(bucketOf(draw)) + 1];
  }
  for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
  instances_.resize(static_cast<std::size_t>(start[kBuckets]));
  // A separate write cursor per bucket, because start is still needed for the bucket bounds below.
  std::array<int, kBuckets> next{};
  for (std::size_t i = 0; i < next.size(); ++i) next[i] = start[i];
  for (const MeshDraw& draw : draws) {
    if (static_cast<int>(draw.kind) >= kMeshKindCount || draw.colour.a <= 0.0f) continue;
    const auto bucket = static_cast<std::size_t>(bucketOf(draw));
    instances_[static_cast<std::size_t>(next[bucket]++)] = Instance{draw.model, draw.colour};
  }
  // Measures to the instance's origin, the translation column of its matrix. The square is enough
  // for ordering and saves a root.
  const auto distanceSquared = [eye](const Instance& instance) {
    const glm::vec3 offset = glm::vec3(instance.model[3]) - eye;
    return glm::dot(offset, offset);
  };
  // Each bucket is sorted on its own, which keeps the casters of a group ahead of its other
  // instances.
  for (int bucket = 0; bucket < kBuckets; ++bucket) {
    const auto first = instances_.begin() + start[static_cast<std::size_t>(bucket)];
    const auto last = instances_.begin() + start[static_cast<std::size_t>(bucket) + 1];
    const bool blended = bucket >= kMeshKindCount * 2;
    std::sort(first, last, [&](const Instance& a, const Instance& b) {
      return blended ? distanceSquared(a) > distanceSquared(b) : distanceSquared(a) < distanceSquared(b);
    });
  }
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    // Group g joins buckets 2g and 2g + 1. With starts 0, 2, 5 it begins at 0, has 2 casters and 5
    // instances in all.
    groups_[g] = Group{start[g * 2], start[g * 2 + 1] - start[g * 2], start[g * 2 + 2] - start[g * 2]};
  }

  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A fresh store each frame lets the driver hand out new memory instead of waiting on the GPU.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
               instances_.empty() ? nullptr : instances_.data(), GL_STREAM_DRAW);
}

// Looks at blended groups too, since DrawShadowCasters draws the casters of both halves.
bool GlMeshPass::HasShadowCasters() const {
  for (const Group& group : groups_) {
    if (group.casters > 0) return true;
  }
  return false;
}

// Draws the first `instances` entries of a group, so passing its caster count leaves out the rest.
// The caller must have bound vao_; an empty group returns 0 before any GL call.
int GlMeshPass::DrawGroup(const GlProgram& program, int group, int instances) {
  const Group& g = groups_[static_cast<std::size_t>(group)];
  if (instances <= 0) return 0;
  const int kind = group % kMeshKindCount;
  // No base-instance draws in ES 3.0: the instance attributes are pointed at the group instead.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const std::size_t base = static_cast<std::size_t>(g.first) * sizeof(Instance);
  // A mat4 attribute fills four consecutive locations, one per column, so column 2 starts 32 bytes
  // into the matrix.
  for (unsigned column = 0; column < 4; ++column) {
    glVertexAttribPointer(shaders::kModel0 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          BufferOffset(base + offsetof(Instance, model) + column * sizeof(glm::vec4)));
  }
  glVertexAttribPointer(shaders::kColour, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        BufferOffset(base + offsetof(Instance, colour)));
  // Set for every group, because the uniform would otherwise keep the value of the kind drawn
  // before.
  glUniform1i(program.Uniform("uCapsule"), kind == static_cast<int>(MeshKind::Capsule) ? 1 : 0);
  const Range& range = ranges_[static_cast<std::size_t>(kind)];
  glDrawElementsInstanced(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
                          BufferOffset(static_cast<std::size_t>(range.firstIndex) * sizeof(std::uint32_t)), instances);
  return 1;
}

int GlMeshPass::DrawGroups(const GlProgram& program, bool blended, bool castersOnly) {
  glBindVertexArray(vao_);
  int calls = 0;
  for (int kind = 0; kind < kMeshKindCount; ++kind) {
    const int group = (blended ? kMeshKindCount : 0) + kind;
    const Group& g = groups_[static_cast<std::size_t>(group)];
    calls += DrawGroup(program, group, castersOnly ? g.casters : g.count);
  }
  glBindVertexArray(0);
  return calls;
}

int GlMeshPass::DrawShadowCasters(const GlProgram& program) {
  // Closed solids cast from their faces turned away from the light: half the depth writes of drawing
  // both, and the lit faces then lie in front of their own depth, free of acne. The one-sided plane casts
  // from both faces.
  glFrontFace(GL_CCW);  // the light's view does not mirror
  glCullFace(GL_FRONT);
  glBindVertexArray(vao_);
  int calls = 0;
  // Blended parts cast as well, so both halves of groups_ are walked.
  for (const bool blended : {false, true}) {
    for (int kind = 0; kind < kMeshKindCount; ++kind) {
      const int group = (blended ? kMeshKindCount : 0) + kind;
      // Culling is set for each kind, or the plane's setting would carry over to the next one.
      if (kind == static_cast<int>(MeshKind::Plane)) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
      }
      calls += DrawGroup(program, group, groups_[static_cast<std::size_t>(group)].casters);
    }
  }
  glBindVertexArray(0);
  // The winding stays at GL_CCW on return, so a later pass that culls must set its own, as Render
  // does.
  glDisable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  return calls;
}

int GlMeshPass::DrawOpaque(const GlProgram& program) { return DrawGroups(program, false, false); }

int GlMeshPass::DrawBlended(const GlProgram& program) { return DrawGroups(program, true, false); }

}  // namespace tr

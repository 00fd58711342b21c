// Draws the frame's procedural meshes: each kind's geometry is uploaded once and every frame's
// MeshDraws become per-instance data, so a kind costs one instanced draw per pass whatever the
// number of parts. Owns the mesh buffers, not the programs or the shadow map.
#pragma once

#include "platform/render/RenderFrame.h"
#include "platform/window/GlProgram.h"

#include "platform/window/GlApi.h"

#include <array>
#include <vector>

namespace tr {

class GlMeshPass {
 public:
  GlMeshPass();
  GlMeshPass(const GlMeshPass&) = delete;
  GlMeshPass& operator=(const GlMeshPass&) = delete;
  ~GlMeshPass();

  // Sorts the draws into opaque / blended groups per kind and uploads the instance data. Inside a
  // group, opaque parts go nearest first to `eye` (what is hidden behind them is then never shaded) and
  // blended ones farthest first (so they blend over what lies behind them).
  void Prepare(const std::vector<MeshDraw>& draws, glm::vec3 eye);

  // Each returns the number of draw calls made. The program must be in use; it gets uCapsule.
  int DrawShadowCasters(const GlProgram& program);
  int DrawOpaque(const GlProgram& program);
  int DrawBlended(const GlProgram& program);

  bool HasShadowCasters() const;

 private:
  struct Instance {
    glm::mat4 model;
    glm::vec4 colour;
  };
  struct Range {
    GLint firstIndex = 0;  // into the shared index buffer
    GLsizei indexCount = 0;
  };
  // Instances of one (blended, kind) group: casters first, so the shadow pass draws a prefix.
  struct Group {
    int first = 0;
    int casters = 0;
    int count = 0;
  };
  int DrawGroup(const GlProgram& program, int group, int instances);
  int DrawGroups(const GlProgram& program, bool blended, bool castersOnly);

  GLuint vao_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLuint instanceBuffer_ = 0;
  std::array<Range, kMeshKindCount> ranges_{};
  std::array<Group, 2 * kMeshKindCount> groups_{};
  std::vector<Instance> instances_;
};

}  // namespace tr

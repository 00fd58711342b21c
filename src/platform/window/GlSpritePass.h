// Draws the frame's world sprites: camera-facing billboards and fixed signs, blended, sorted
// far to near and batched while the texture stays the same. Owns its vertex buffer only.
#pragma once

#include "platform/render/RenderFrame.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/window/GlProgram.h"
#include "platform/window/GlTextures.h"

#include "platform/window/GlApi.h"

#include <vector>

namespace tr {

class GlSpritePass {
 public:
  GlSpritePass();
  GlSpritePass(const GlSpritePass&) = delete;
  GlSpritePass& operator=(const GlSpritePass&) = delete;
  ~GlSpritePass();

  // Draws with the sprite program in use and its uSprite sampler on unit 0; returns draw calls.
  int Draw(const RenderFrame& frame, const SpriteRegistry& sprites, GlTextures& textures);

 private:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 colour;
  };
  struct Batch {
    GLuint texture = 0;
    int first = 0;  // vertex
    int count = 0;
  };
  GLuint vao_ = 0;
  GLuint buffer_ = 0;
  std::vector<std::size_t> order_;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
};

}  // namespace tr

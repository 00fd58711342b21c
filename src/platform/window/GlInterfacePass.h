// Draws the interface list on top of the world: rects (colour, sprite, fill, rounded corners)
// and text from the glyph atlas, in list order, in as few draws as the sprite changes allow.
// Owns its vertex buffer only.
#pragma once

#include "platform/render/RenderAssets.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/TextLayout.h"
#include "platform/window/GlProgram.h"
#include "platform/window/GlTextures.h"

#include "platform/window/GlApi.h"

#include <vector>

namespace tr {

class GlInterfacePass {
 public:
  GlInterfacePass();
  GlInterfacePass(const GlInterfacePass&) = delete;
  GlInterfacePass& operator=(const GlInterfacePass&) = delete;
  ~GlInterfacePass();

  struct Result {
    int drawCalls = 0;
    int glyphs = 0;
  };
  // Draws with the interface program in use: uSprite on unit 0, uGlyphs on unit 1.
  Result Draw(const std::vector<UiElement>& ui, RenderAssets& assets, GlTextures& textures);

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 colour;
    glm::vec2 local;
    glm::vec4 shape;
  };
  struct Batch {
    GLuint texture = 0;
    int first = 0;
    int count = 0;
  };
  void LayOutTexts(const std::vector<UiElement>& ui, Font& font);
  void AddRect(const UiRect& rect, GLuint texture);
  void AddGlyphs(const TextLayout& layout, glm::vec4 colour, glm::vec2 offset, glm::vec2 atlasSize);
  void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 colour, glm::vec2 centre,
               glm::vec4 shape);

  GLuint vao_ = 0;
  GLuint buffer_ = 0;
  std::vector<TextLayout> layouts_;  // one per UiText, in list order
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  GLuint white_ = 0;  // the sprite texture of plain rects, which glyph quads also share
};

}  // namespace tr

/*
 * Draws the interface as textured triangles from one vertex buffer, refilled on each draw that has
 * something visible. Draw first lays out all texts, because that can clear the glyph atlas, then
 * turns the elements into quads in list order and groups neighbours that share a sprite texture
 * into batches. Sprites use texture unit 0 and glyphs unit 1, so text does not break a batch. No
 * shader program is bound here: the one current at the call is used.
 */
#include "platform/window/GlInterfacePass.h"

#include <algorithm>

namespace tr {

GlInterfacePass::GlInterfacePass() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  // The buffer must be bound before the attribute calls, since each glVertexAttribPointer records
  // the current array buffer in the vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto attribute = [](GLuint slot, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), BufferOffset(offset));
  };
  // Slots and component counts have to match the shader's inputs, and the offsets follow Vertex.
  attribute(0, 2, offsetof(Vertex, position));
  attribute(1, 2, offsetof(Vertex, uv));
  attribute(2, 4, offsetof(Vertex, colour));
  attribute(3, 2, offsetof(Vertex, local));
  attribute(4, 4, offsetof(Vertex, shape));
  glBindVertexArray(0);
}

// Needs the GL context that created these objects to be current.
GlInterfacePass::~GlInterfacePass() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

void GlInterfacePass::LayOutTexts(const std::vector<UiElement>& ui, Font& font) {
  // Laying out may clear a full atlas, which makes earlier quads of this frame stale; one
  // more pass then finds every glyph in the fresh atlas.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::uint32_t generation = font.Atlas().Generation();
    std::size_t n = 0;
    for (const UiElement& element : ui) {
      if (const auto* text = std::get_if<UiText>(&element)) {
        // The nth text in the list uses layouts_[n]. Entries are reused between frames and the
        // vector never shrinks here, so those past the current text count are leftovers.
        if (layouts_.size() <= n) layouts_.emplace_back();
        layouts_[n].quads.clear();
        LayoutText(font, *text, layouts_[n]);
        ++n;
      }
    }
    // An unchanged generation means the atlas was not cleared during this pass, so all its quads
    // are still valid.
    if (font.Atlas().Generation() == generation) return;
  }
}

// Appends two triangles, six vertices, to the open batch, so a batch must already exist. Each
// corner also carries its position relative to `centre`, which lets a shape be evaluated around a
// point other than the quad's own middle.
void GlInterfacePass::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 colour,
                              glm::vec2 centre, glm::vec4 shape) {
  const Vertex topLeft{min, uvMin, colour, min - centre, shape};
  const Vertex topRight{{max.x, min.y}, {uvMax.x, uvMin.y}, colour, glm::vec2(max.x, min.y) - centre, shape};
  const Vertex bottomLeft{{min.x, max.y}, {uvMin.x, uvMax.y}, colour, glm::vec2(min.x, max.y) - centre, shape};
  const Vertex bottomRight{max, uvMax, colour, max - centre, shape};
  vertices_.insert(vertices_.end(), {topLeft, bottomLeft, bottomRight, topLeft, bottomRight, topRight});
  batches_.back().count += 6;
}

void GlInterfacePass::AddRect(const UiRect& rect, GLuint texture) {
  const float fill = std::clamp(rect.fill, 0.0f, 1.0f);
  if (fill <= 0.0f || rect.rect.width <= 0.0f || rect.rect.height <= 0.0f || rect.colour.a <= 0.0f) return;
  // Only the last batch is compared, which preserves painting order: sprites A, B, A make three
  // batches, not two.
  if (batches_.empty() || batches_.back().texture != texture) {
    batches_.push_back(Batch{texture, static_cast<int>(vertices_.size()), 0});
  }
  const glm::vec2 min(rect.rect.x, rect.rect.y);
  const glm::vec2 size(rect.rect.width, rect.rect.height);
  const glm::vec2 max = min + glm::vec2(size.x * fill, size.y);
  // The corners belong to the whole rect, so a partly filled bar is the full shape cut off.
  const float radius = std::clamp(rect.cornerRadius, 0.0f, std::min(size.x, size.y) * 0.5f);
  // A 200 by 20 bar with fill 0.25 gets a 50 wide quad and u up to 0.25, but its centre stays at
  // 100 and its half size at 100 by 10. A corner radius of 30 is limited to 10 there.
  AddQuad(min, max, {0.0f, 0.0f}, {fill, 1.0f}, rect.colour, min + size * 0.5f, glm::vec4(size * 0.5f, radius, 0.0f));
}

void GlInterfacePass::AddGlyphs(const TextLayout& layout, glm::vec4 colour, glm::vec2 offset, glm::vec2 atlasSize) {
  if (layout.quads.empty() || colour.a <= 0.0f) return;
  // Glyphs ignore the sprite unit, so they join whatever batch is open.
  if (batches_.empty()) batches_.push_back(Batch{white_, static_cast<int>(vertices_.size()), 0});
  for (const GlyphQuad& quad : layout.quads) {
    // Texel corners are divided by the atlas size to give 0..1 coordinates. The last shape
    // component is 1 for glyphs and 0 for rects, which tells them apart.
    AddQuad(quad.min + offset, quad.max + offset, glm::vec2(quad.texelMin) / atlasSize,
            glm::vec2(quad.texelMax) / atlasSize, colour, glm::vec2(0.0f), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
  }
}

GlInterfacePass::Result GlInterfacePass::Draw(const std::vector<UiElement>& ui, RenderAssets& assets,
                                              GlTextures& textures) {
  Result result;
  if (ui.empty()) return result;
  Font* font = assets.font ? &*assets.font : nullptr;
  if (font != nullptr) LayOutTexts(ui, *font);

  vertices_.clear();
  batches_.clear();
  // Set before any element is added, because AddGlyphs opens a batch with it when text comes
  // first.
  white_ = textures.white();
  const glm::vec2 atlasSize =
      font != nullptr ? glm::vec2(font->Atlas().width(), font->Atlas().height()) : glm::vec2(1.0f);
  std::size_t text = 0;
  for (const UiElement& element : ui) {
    if (const auto* rect = std::get_if<UiRect>(&element)) {
      AddRect(*rect, textures.Sprite(assets.sprites, rect->sprite));
    } else if (const auto* run = std::get_if<UiText>(&element); run != nullptr && font != nullptr) {
      // The index advances once per text, in the same order as LayOutTexts. Without a font no
      // layouts were made, so texts are skipped and this is not reached.
      const TextLayout& layout = layouts_[text++];
      // The shadow goes in first so that the text covers it. Both use the same layout, and its
      // glyphs are counted once.
      AddGlyphs(layout, run->shadowColour, run->shadowOffset, atlasSize);
      AddGlyphs(layout, run->colour, glm::vec2(0.0f), atlasSize);
      result.glyphs += static_cast<int>(layout.quads.size());
    }
  }
  // Elements can all be invisible, such as rects with zero fill; then no buffer upload or draw
  // call is made.
  if (vertices_.empty()) return result;

  glActiveTexture(GL_TEXTURE1);
  // The atlas texture is requested after layout, once this frame's glyphs have been placed.
  glBindTexture(GL_TEXTURE_2D, font != nullptr ? textures.Glyphs(font->Atlas()) : textures.white());
  // Unit 0 must be active again, because the batch loop binds its sprite textures to the active
  // unit.
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  for (const Batch& batch : batches_) {
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    ++result.drawCalls;
  }
  glBindVertexArray(0);
  return result;
}

}  // namespace tr

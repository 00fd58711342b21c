// Places one UiText in its rectangle: alignment, ellipsis cut, glyph quads in interface pixels.
// Quads point into the font's atlas in texels; the renderer turns them into texture coordinates.
#pragma once

#include "platform/render/Font.h"
#include "platform/render/RenderFrame.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace tr {

struct GlyphQuad {
  glm::vec2 min{0.0f};     // top-left, interface px
  glm::vec2 max{0.0f};     // bottom-right, interface px
  glm::ivec2 texelMin{0};  // in Font::Atlas()
  glm::ivec2 texelMax{0};
};

struct TextLayout {
  std::string shown;    // the text after the ellipsis cut
  float width = 0.0f;   // advance width of `shown`, px
  glm::vec2 pen{0.0f};  // where the line starts: left end of the baseline, px
  std::vector<GlyphQuad> quads;
};

// Lays out and rasterises the glyphs of `text`, appending quads to `out.quads`.
// The quads stay valid while Font::Atlas().Generation() does not change.
void LayoutText(Font& font, const UiText& text, TextLayout& out);
TextLayout LayoutText(Font& font, const UiText& text);

}  // namespace tr

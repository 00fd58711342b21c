/*
 * Turns one UiText into positioned glyph quads: it settles the string to show, aligns it by its
 * measured width, then walks its code points with a running pen. Shown text, width and pen are
 * overwritten, but quads accumulate across calls on the same TextLayout.
 */
#include "platform/render/TextLayout.h"

#include "platform/render/Utf8.h"

#include <cmath>

namespace tr {

void LayoutText(Font& font, const UiText& text, TextLayout& out) {
  const int px = Font::RoundPixelSize(text.pixelSize);
  const auto size = static_cast<float>(px);
  out.shown = text.ellipsis ? font.FitText(text.text, size, text.rect.width) : text.text;
  out.width = font.MeasureText(out.shown, size);

  float x = text.rect.x;
  switch (text.align) {
    case TextAlign::Left: break;
    // A 200 px rect with 80 px of text shifts the start by 60; text wider than the rect gives a
    // negative shift and overhangs both sides equally.
    case TextAlign::Centre: x += (text.rect.width - out.width) * 0.5f; break;
    case TextAlign::Right: x += text.rect.width - out.width; break;
  }
  const FontMetrics metrics = font.Metrics(size);
  float baseline = 0.0f;
  switch (text.verticalAlign) {
    case TextVerticalAlign::Top: baseline = text.rect.y + metrics.ascent; break;
    // Centring the capitals looks centred to the eye; centring ascent..descent looks low.
    case TextVerticalAlign::Centre: baseline = text.rect.y + (text.rect.height + metrics.capHeight) * 0.5f; break;
    case TextVerticalAlign::Bottom: baseline = text.rect.y + text.rect.height + metrics.descent; break;
  }
  // Whole-pixel baseline and glyph origins keep the 1:1 atlas bitmaps sharp.
  out.pen = glm::vec2(std::round(x), std::round(baseline));

  // The running pen keeps its fraction and only each quad's position is rounded, so rounding
  // errors do not add up along the line.
  float pen = out.pen.x;
  int previous = -1;
  const std::string& shown = out.shown;
  for (std::size_t offset = 0; offset < shown.size();) {
    const int glyph = font.GlyphFor(DecodeUtf8At(shown, offset));
    // Decoding has already moved the offset, so skipping cannot stall the loop; `previous` is
    // kept, so kerning then pairs the glyphs on either side.
    if (glyph < 0) continue;
    pen += font.Kerning(previous, glyph, px);
    const AtlasGlyph& bitmap = font.Rasterise(glyph, px);
    // A glyph with an empty bitmap gets no quad but still advances the pen.
    if (bitmap.size.x > 0 && bitmap.size.y > 0) {
      const glm::vec2 topLeft(std::round(pen) + static_cast<float>(bitmap.offset.x),
                              out.pen.y + static_cast<float>(bitmap.offset.y));
      out.quads.push_back(
          GlyphQuad{topLeft, topLeft + glm::vec2(bitmap.size), bitmap.texel, bitmap.texel + bitmap.size});
    }
    pen += font.Advance(glyph, px);
    previous = glyph;
  }
}

TextLayout LayoutText(Font& font, const UiText& text) {
  TextLayout layout;
  LayoutText(font, text, layout);
  return layout;
}

}  // namespace tr

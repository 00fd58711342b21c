/*
 * Draws into an in-memory image by reducing each shape to single pixels that pass through Blend,
 * which clips to the image and mixes the colour over what is there. Rectangles, outlines, lines
 * and dashes end up as polygons, with circles added as the round ends of thick lines, while
 * circles, rings and text pick their pixels themselves. A pixel belongs to a shape when its
 * centre, at +0.5 in x and y, lies inside it. Later calls paint over earlier ones, so the order of
 * drawing matters.
 */
#include "tools/PixelCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"
#include "platform/render/Utf8.h"

namespace tr {

namespace {

// Clamping comes before the conversion, so out-of-range colours saturate instead of wrapping
// round: 1.2 gives 255, and 0.5 gives 127.5, which rounds to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

PixelCanvas::PixelCanvas(int width, int height, Rgba background)
    : image_(width, height,
             glm::u8vec4(ToByte(background.r), ToByte(background.g), ToByte(background.b), ToByte(background.a))) {}

// Source-over blending with straight alpha. Opaque white under red at alpha 0.5 gives outA 1 and
// rgb (1, 0.5, 0.5), stored as 255, 128, 128. The bounds test must stay ahead of the pixel access,
// because the shape methods pass coordinates outside the image.
void PixelCanvas::Blend(int x, int y, Rgba color) {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height || color.a <= 0.0f) return;
  const glm::u8vec4 under = image_.Pixel(x, y);
  const float a = std::clamp(color.a, 0.0f, 1.0f);
  const glm::vec4 below = glm::vec4(under) / 255.0f;
  const float outA = a + below.a * (1.0f - a);
  glm::vec3 rgb = glm::vec3(color) * a + glm::vec3(below) * below.a * (1.0f - a);
  // The sum above is weighted by alpha, so it is divided by the result's alpha to return to
  // straight colour. With 0.5 over 0.5, outA is 0.75.
  if (outA > 0.0f) rgb /= outA;
  image_.SetPixel(x, y, glm::u8vec4(ToByte(rgb.r), ToByte(rgb.g), ToByte(rgb.b), ToByte(outA)));
}

void PixelCanvas::FillPolygon(const std::vector<glm::vec2>& points, Rgba color) {
  if (points.size() < 3) return;
  float top = points[0].y;
  float bottom = points[0].y;
  for (const glm::vec2& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // Rows are clamped to the image here, so a polygon far larger than the picture costs no more
  // than the rows it can touch.
  const int y0 = std::max(0, static_cast<int>(std::floor(top)));
  const int y1 = std::min(image_.height - 1, static_cast<int>(std::ceil(bottom)));
  std::vector<float> crossings;
  for (int y = y0; y <= y1; ++y) {
    const float sy = static_cast<float>(y) + 0.5f;  // sample at pixel centres
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const glm::vec2 a = points[i];
      const glm::vec2 b = points[(i + 1) % points.size()];
      // Each edge includes its lower y and excludes its upper one. A vertex exactly on the sample
      // line is therefore not counted twice where two edges pass through it, the crossings stay
      // even in number, and horizontal edges drop out, which keeps the division below away from
      // zero.
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
        crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Keeps the pixels whose centres lie between a pair of crossings: 2.0 and 5.0 give x0 =
      // ceil(1.5) = 2 and x1 = floor(4.5) = 4, so three pixels are filled.
      const int x0 = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5f)));
      const int x1 = std::min(image_.width - 1, static_cast<int>(std::floor(crossings[i + 1] - 0.5f)));
      for (int x = x0; x <= x1; ++x) Blend(x, y, color);
    }
  }
}

void PixelCanvas::OutlinePolygon(const std::vector<glm::vec2>& points, float width, Rgba color) {
  if (points.size() < 2) return;
  std::vector<glm::vec2> closed = points;
  closed.push_back(points.front());
  Polyline(closed, width, color);
}

void PixelCanvas::FillRect(glm::vec2 min, glm::vec2 max, Rgba color) {
  FillPolygon({min, {max.x, min.y}, max, {min.x, max.y}}, color);
}

void PixelCanvas::FillCircle(glm::vec2 center, float radius, Rgba color) {
  const int y0 = static_cast<int>(std::floor(center.y - radius));
  const int y1 = static_cast<int>(std::ceil(center.y + radius));
  const int x0 = static_cast<int>(std::floor(center.x - radius));
  const int x1 = static_cast<int>(std::ceil(center.x + radius));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const glm::vec2 d = glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - center;
      if (glm::dot(d, d) <= radius * radius) Blend(x, y, color);
    }
  }
}

// The band straddles the radius: radius 10 with width 4 covers distances 8 to 12. Once the width
// reaches twice the radius, inner is 0 and the ring becomes a full disc.
void PixelCanvas::Ring(glm::vec2 center, float radius, float width, Rgba color) {
  const float outer = radius + width * 0.5f;
  const float inner = std::max(0.0f, radius - width * 0.5f);
  const int y0 = static_cast<int>(std::floor(center.y - outer));
  const int y1 = static_cast<int>(std::ceil(center.y + outer));
  const int x0 = static_cast<int>(std::floor(center.x - outer));
  const int x1 = static_cast<int>(std::ceil(center.x + outer));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float d = glm::length(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - center);
      if (d <= outer && d >= inner) Blend(x, y, color);
    }
  }
}

void PixelCanvas::Line(glm::vec2 a, glm::vec2 b, float width, Rgba color) {
  const glm::vec2 d = b - a;
  const float length = glm::length(d);
  const float half = std::max(width, 1.0f) * 0.5f;
  // A segment with almost no length has no direction to normalise, so its quad is skipped; an
  // opaque line wider than 2 px still leaves a dot through the circles below.
  if (length > 1e-4f) {
    const glm::vec2 n = glm::vec2(-d.y, d.x) / length * half;
    FillPolygon({a + n, b + n, b - n, a - n}, color);
  }
  // Round joints for opaque lines; a translucent one would darken where the circles overlap its quads.
  if (half > 1.0f && color.a >= 1.0f) {
    FillCircle(a, half, color);
    FillCircle(b, half, color);
  }
}

void PixelCanvas::Polyline(const std::vector<glm::vec2>& points, float width, Rgba color) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i) Line(points[i], points[i + 1], width, color);
}

void PixelCanvas::DashedPolyline(const std::vector<glm::vec2>& points, float width, float dash, float gap, Rgba color) {
  // Carried over from one segment to the next, so dashes run on round corners. With dash 6 and gap
  // 4, a first segment of 7 px draws 6 and skips 1; the next segment skips the remaining 3 before
  // it draws.
  float along = 0.0f;  // position in the dash pattern, px
  const float period = dash + gap;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const glm::vec2 a = points[i];
    const glm::vec2 b = points[i + 1];
    const float length = glm::length(b - a);
    float t = 0.0f;
    while (t < length) {
      const float phase = std::fmod(along, period);
      const bool on = phase < dash;
      // Each step ends at the nearer of the segment's end and the next switch between dash and
      // gap, so a piece is wholly on or wholly off.
      const float step = std::min(length - t, on ? dash - phase : period - phase);
      if (on) Line(a + (b - a) * (t / length), a + (b - a) * ((t + step) / length), width, color);
      t += step;
      along += step;
    }
  }
}

float PixelCanvas::MeasureText(const Font* font, std::string_view utf8, float pixelSize) {
  return font ? font->MeasureText(utf8, pixelSize) : 0.0f;
}

float PixelCanvas::Text(Font* font, glm::vec2 pen, std::string_view utf8, float pixelSize, Rgba color) {
  if (!font) return 0.0f;
  const int size = Font::RoundPixelSize(pixelSize);
  const float startX = pen.x;
  int previous = -1;
  for (char32_t cp : DecodeUtf8(utf8)) {
    const int glyph = font->GlyphFor(cp);
    // A character without a glyph takes no width and leaves `previous` alone, so kerning then
    // joins the glyphs on either side of it.
    if (glyph < 0) continue;
    if (previous >= 0) pen.x += font->Kerning(previous, glyph, size);
    const AtlasGlyph& g = font->Rasterise(glyph, size);
    const GlyphAtlas& atlas = font->Atlas();
    // Only the drawing position is rounded; pen.x keeps its fraction so that rounding does not add
    // up. Advances of 7.4 put glyphs at 0, 7 and 15.
    const int left = static_cast<int>(std::lround(pen.x)) + g.offset.x;
    const int top = static_cast<int>(std::lround(pen.y)) + g.offset.y;
    for (int y = 0; y < g.size.y; ++y) {
      for (int x = 0; x < g.size.x; ++x) {
        const std::size_t at = static_cast<std::size_t>(g.texel.y + y) * static_cast<std::size_t>(atlas.width()) +
                               static_cast<std::size_t>(g.texel.x + x);
        const float coverage = static_cast<float>(atlas.Pixels()[at]) / 255.0f;
        if (coverage > 0.0f) Blend(left + x, top + y, Rgba(glm::vec3(color), color.a * coverage));
      }
    }
    pen.x += font->Advance(glyph, size);
    previous = glyph;
  }
  return pen.x - startX;
}

}  // namespace tr

// PixelCanvas: software drawing into an RGBA image for the level preview — filled polygons and circles,
// thick lines, dashes and text in the interface font, all blended over what is there. Pixel coordinates,
// Y down. No anti-aliasing beyond the font's own coverage.
#pragma once

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/render/Image.h"

namespace tr {

class Font;

using Rgba = glm::vec4;  // 0..1, straight alpha

class PixelCanvas {
 public:
  PixelCanvas(int width, int height, Rgba background);

  const Image& image() const { return image_; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }

  void Blend(int x, int y, Rgba color);
  // Even-odd fill of a closed polygon.
  void FillPolygon(const std::vector<glm::vec2>& points, Rgba color);
  void OutlinePolygon(const std::vector<glm::vec2>& points, float width, Rgba color);
  void FillRect(glm::vec2 min, glm::vec2 max, Rgba color);
  void FillCircle(glm::vec2 center, float radius, Rgba color);
  void Ring(glm::vec2 center, float radius, float width, Rgba color);
  // A line `width` px wide with round ends.
  void Line(glm::vec2 a, glm::vec2 b, float width, Rgba color);
  void Polyline(const std::vector<glm::vec2>& points, float width, Rgba color);
  void DashedPolyline(const std::vector<glm::vec2>& points, float width, float dash, float gap, Rgba color);

  // Text with its baseline's left end at `pen`; returns the width drawn, px. Nothing without a font.
  float Text(Font* font, glm::vec2 pen, std::string_view utf8, float pixelSize, Rgba color);
  static float MeasureText(const Font* font, std::string_view utf8, float pixelSize);

 private:
  Image image_;
};

}  // namespace tr

// Rect: an axis-aligned rectangle in window pixels, origin at the window's top-left corner, y growing
// downwards (the way the window reports pointers and the renderer draws the interface).
#pragma once

#include <glm/vec2.hpp>

namespace tr {

struct Rect {
  float x = 0.0f;       // left edge, px
  float y = 0.0f;       // top edge, px
  float width = 0.0f;   // px
  float height = 0.0f;  // px

  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + 0.5f * width, y + 0.5f * height}; }

  // A point given in the interface's normalised coordinates: (0,0) is the bottom-left corner and
  // (1,1) the top-right, as anchors and pivots read.
  glm::vec2 PointAt(glm::vec2 normalized) const {
    return {x + normalized.x * width, y + (1.0f - normalized.y) * height};
  }

  // Left and top edges are inside, right and bottom edges are not, so neighbouring rects never share a pixel.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

}  // namespace tr

/*
 * Derives each child rectangle from its parent's unscaled one and carries scaling separately as a
 * per-axis scale and offset. Sizes and anchors are therefore computed before any local scale,
 * which is applied only when converting to or from window pixels.
 */
#include "platform/ui/LayoutFrame.h"

#include <cmath>
#include <glm/common.hpp>

namespace tr {

LayoutFrame LayoutFrame::ForCanvas(const Rect& rect, float scaleFactor) {
  LayoutFrame f;
  // Negating y turns the window's downward axis upwards: a rect at y 10 with height 100 gets its
  // bottom at -110 and its top at -10.
  f.min = {rect.x, -(rect.y + rect.height)};
  f.size = {rect.width, rect.height};
  f.unitsToPixels = scaleFactor;
  return f;
}

LayoutFrame LayoutFrame::Child(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 anchoredPosition,
                               glm::vec2 sizeDelta, glm::vec2 pivot, glm::vec2 localScale) const {
  const glm::vec2 spanMin = min + anchorMin * size;
  const glm::vec2 spanMax = min + anchorMax * size;
  LayoutFrame c;
  // A size that margins shrink below nothing is nothing, not a rect turned inside out.
  c.size = glm::max(spanMax - spanMin + sizeDelta * unitsToPixels, glm::vec2(0.0f));
  const glm::vec2 pivotPoint = glm::mix(spanMin, spanMax, pivot) + anchoredPosition * unitsToPixels;
  c.min = pivotPoint - pivot * c.size;
  // Scale about the pivot, then this frame's own mapping: window = S (pivot + s (p - pivot)) + O.
  c.mapScale = mapScale * localScale;
  // Keeps the pivot fixed: under an identity parent, pivot 100 and scale 2 give offset -100, so
  // 100 maps to 100 and 110 to 120.
  c.mapOffset = mapScale * (pivotPoint - localScale * pivotPoint) + mapOffset;
  c.unitsToPixels = unitsToPixels;
  return c;
}

Rect LayoutFrame::ScreenRect() const {
  const glm::vec2 a = mapScale * min + mapOffset;
  const glm::vec2 b = mapScale * (min + size) + mapOffset;
  // A negative scale swaps the corners, so they are sorted before the size is taken.
  const glm::vec2 lo = glm::min(a, b);
  const glm::vec2 hi = glm::max(a, b);
  return {lo.x, -hi.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 LayoutFrame::Normalized(glm::vec2 windowPixel) const {
  const glm::vec2 window{windowPixel.x, -windowPixel.y};
  glm::vec2 out{0.0f};
  for (int i = 0; i < 2; ++i) {
    const float span = mapScale[i] * size[i];
    // A zero size or zero scale leaves nothing to divide by, so this axis keeps its 0.
    if (span == 0.0f) continue;
    out[i] = (window[i] - (mapScale[i] * min[i] + mapOffset[i])) / span;
  }
  return out;
}

float LayoutFrame::PixelsPerUnit() const { return unitsToPixels * std::abs(mapScale.y); }

}  // namespace tr

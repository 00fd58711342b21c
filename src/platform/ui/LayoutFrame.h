// LayoutFrame: the rectangle an interface element lays its children out in, and how that rectangle's
// space maps to window pixels once the local scales of the element and its ancestors are applied.
// Pure math; which frame belongs to which object is decided by UiLayout.
//
// Layout space is in canvas pixels with y growing upwards (anchors, pivots and anchored positions read
// that way, as in most game editors); ScreenRect() turns it into window pixels with y growing downwards.
#pragma once

#include <glm/vec2.hpp>

#include "platform/ui/Rect.h"

namespace tr {

struct LayoutFrame {
  glm::vec2 min{0.0f};         // bottom-left corner of the rect before this element's own scale, layout px
  glm::vec2 size{0.0f};        // layout px
  glm::vec2 mapScale{1.0f};    // window = mapScale * layout + mapOffset, per axis (y still upwards)
  glm::vec2 mapOffset{0.0f};   // px
  float unitsToPixels = 1.0f;  // the canvas scale factor: window pixels per reference unit

  // The frame of a whole canvas occupying `rect`, with no scale applied.
  static LayoutFrame ForCanvas(const Rect& rect, float scaleFactor);

  // A child element's frame: anchors and pivot in 0..1 of this frame, position and size in reference
  // units, `localScale` scaling the child (and everything under it) around its pivot.
  LayoutFrame Child(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 anchoredPosition, glm::vec2 sizeDelta,
                    glm::vec2 pivot, glm::vec2 localScale) const;

  // The rect in window pixels (top-left origin); a negative scale mirrors it but the size stays positive.
  Rect ScreenRect() const;

  // A window pixel in this frame's normalised coordinates ((0,0) bottom-left, (1,1) top-right), i.e. the
  // anchor at which a child of this frame would sit on that pixel. An empty frame gives 0 on that axis.
  glm::vec2 Normalized(glm::vec2 windowPixel) const;

  // Reference units to window pixels for text drawn in this frame (canvas scale times vertical scales).
  float PixelsPerUnit() const;
};

}  // namespace tr

// RectLayout: the layout rectangle of an interface object, placed inside its parent's rectangle (or the
// canvas when the parent has none). Anchors and the pivot are fractions of the parent rect with (0,0) at
// its bottom-left and (1,1) at its top-right; anchoredPosition moves the pivot from the anchor reference
// point, y upwards, in reference units. The object's Transform local scale (x, y) scales the rect and
// its children around the pivot; its local position and rotation play no part in the layout, and the
// rect applies whether the component is enabled or not.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/LayoutFrame.h"
#include "platform/ui/Rect.h"

namespace tr {

class RectLayout : public Component {
 public:
  glm::vec2 anchorMin{0.5f};         // lower-left anchor, 0..1 of the parent rect
  glm::vec2 anchorMax{0.5f};         // upper-right anchor, 0..1 of the parent rect
  glm::vec2 anchoredPosition{0.0f};  // pivot offset from the anchor reference point, reference units
  glm::vec2 sizeDelta{100.0f};       // size when the anchors coincide, else added to their span, reference units
  glm::vec2 pivot{0.5f};             // 0..1 of the own rect; the point that anchoredPosition places

  static void Describe(TypeBuilder<RectLayout>& t);

  void SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  void SetAnchoredPosition(glm::vec2 position) { anchoredPosition = position; }

  // In window pixels (origin top-left, y down), computed from the parent chain now.
  Rect ScreenRect() const;
  // The frame this element occupies within `parent` (its children lay out in it).
  LayoutFrame FrameIn(const LayoutFrame& parent) const;
  // The anchor point, in the parent rect, that lies under a window pixel: a tracker that follows a
  // point on screen sets both anchors to it.
  glm::vec2 ScreenToAnchor(glm::vec2 windowPixel) const;
};

}  // namespace tr

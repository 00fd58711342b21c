/*
 * Resolves a layout by taking the parent's frame and deriving this element's from it, so every
 * query climbs the parent chain afresh. ScreenRect goes through LayoutFrameOf, which calls back
 * into FrameIn unless the object also carries a Canvas.
 */
#include "platform/ui/RectLayout.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UiLayout.h"

namespace tr {

void RectLayout::Describe(TypeBuilder<RectLayout>& t) {
  t.Field("anchorMin", &RectLayout::anchorMin)
      .Field("anchorMax", &RectLayout::anchorMax)
      .Field("anchoredPosition", &RectLayout::anchoredPosition)
      .Field("sizeDelta", &RectLayout::sizeDelta)
      .Field("pivot", &RectLayout::pivot);
}

LayoutFrame RectLayout::FrameIn(const LayoutFrame& parent) const {
  const glm::vec3& s = transform().localScale();
  return parent.Child(anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot, {s.x, s.y});
}

Rect RectLayout::ScreenRect() const { return LayoutFrameOf(object()).ScreenRect(); }

// Uses the parent's frame because anchors are fractions of the parent rect, so this element's own
// size and pivot don't affect the result.
glm::vec2 RectLayout::ScreenToAnchor(glm::vec2 windowPixel) const {
  return ParentLayoutFrameOf(object()).Normalized(windowPixel);
}

}  // namespace tr

// UiImage (data type "Image"): a coloured rectangle or sprite filling its object's layout rect, with an
// optional horizontal fill from the left (progress bars). Drawing is the renderer's; this is the data.
#pragma once

#include <algorithm>
#include <memory>

#include "platform/core/Component.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Sprite.h"

namespace tr {

class UiImage : public Component {
 public:
  Color color{1.0f, 1.0f, 1.0f, 1.0f};   // RGBA 0..1, tints the sprite
  std::shared_ptr<const Sprite> sprite;  // nullptr: a plain rectangle
  bool filled = false;                   // draw only the left fillAmount of the rect
  float fillAmount = 1.0f;               // 0..1 of the width, used when filled
  bool raycastTarget = true;             // takes pointer hits (and so hides what lies under it)

  static void Describe(TypeBuilder<UiImage>& t);

  void SetColor(const Color& c) { color = c; }
  void SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }
  // The fraction of the width to draw: fillAmount clamped to 0..1 when filled, else all of it.
  float VisibleFill() const { return filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f; }
};

}  // namespace tr

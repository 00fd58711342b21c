// Canvas: the root of an interface. It maps the portrait reference resolution onto the window: the
// scale factor (window pixels per reference unit) is min(windowWidth / refWidth, windowHeight / refHeight),
// so the whole reference area stays visible, and the scaled area is centred, leaving bars on the
// longer side. Several canvases may exist; a higher sortOrder draws later, i.e. on top.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/LayoutFrame.h"
#include "platform/ui/Rect.h"

namespace tr {

inline constexpr glm::vec2 kReferenceResolution{540.0f, 960.0f};  // portrait reference, reference units

class Canvas : public Component {
 public:
  glm::vec2 referenceResolution = kReferenceResolution;  // reference units; each axis at least 1
  int sortOrder = 0;  // canvases draw in increasing order; equal orders in the order they were first enabled

  static void Describe(TypeBuilder<Canvas>& t);

  // For the window size of the world's UiSystem (540×960 px without one).
  float ScaleFactor() const;
  Rect ScreenRect() const;
  LayoutFrame Frame() const;

  static float ScaleFactorFor(glm::vec2 reference, glm::vec2 window);
  static Rect RectFor(glm::vec2 reference, glm::vec2 window);

 protected:
  void OnEnable() override;

 private:
  glm::vec2 WindowSize() const;
};

}  // namespace tr

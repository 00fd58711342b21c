#include "platform/ui/Canvas.h"

#include <algorithm>
#include <glm/common.hpp>

#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace tr {

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Field("referenceResolution", &Canvas::referenceResolution).Field("sortOrder", &Canvas::sortOrder);
}

float Canvas::ScaleFactorFor(glm::vec2 reference, glm::vec2 window) {
  // A zero or negative reference in data must not divide by zero.
  const glm::vec2 ref = glm::max(reference, glm::vec2(1.0f));
  const glm::vec2 win = glm::max(window, glm::vec2(0.0f));
  return std::min(win.x / ref.x, win.y / ref.y);
}

Rect Canvas::RectFor(glm::vec2 reference, glm::vec2 window) {
  const glm::vec2 size = glm::max(reference, glm::vec2(1.0f)) * ScaleFactorFor(reference, window);
  const glm::vec2 corner = 0.5f * (glm::max(window, glm::vec2(0.0f)) - size);
  return {corner.x, corner.y, size.x, size.y};
}

glm::vec2 Canvas::WindowSize() const {
  const UiSystem* ui = world().service<UiSystem>();
  return ui ? glm::vec2(ui->windowSize()) : kReferenceResolution;
}

float Canvas::ScaleFactor() const { return ScaleFactorFor(referenceResolution, WindowSize()); }

Rect Canvas::ScreenRect() const { return RectFor(referenceResolution, WindowSize()); }

LayoutFrame Canvas::Frame() const {
  const glm::vec2 window = WindowSize();
  return LayoutFrame::ForCanvas(RectFor(referenceResolution, window), ScaleFactorFor(referenceResolution, window));
}

// The system keeps the canvas while it is disabled (and skips it) so that its place among canvases of
// the same sortOrder does not change when a menu is hidden and shown again.
void Canvas::OnEnable() {
  if (UiSystem* ui = world().service<UiSystem>()) ui->AddCanvas(*this);
}

}  // namespace tr

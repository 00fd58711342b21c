// Translates SDL events into InputFrame events through a TouchTracker. Needs SDL's headers
// but no video subsystem, so tests can feed it hand-made events.
#pragma once

#include "platform/window/InputEvent.h"
#include "platform/window/TouchTracker.h"

#include <SDL.h>

namespace tr {

class SdlInput {
 public:
  explicit SdlInput(TouchTrackerSettings settings = {});

  // Window size in screen points and drawable size in pixels: mouse positions arrive in points,
  // fingers in 0..1 of the window, and both leave in drawable pixels.
  void SetSurface(glm::ivec2 windowSize, glm::ivec2 drawableSize);
  glm::ivec2 DrawableSize() const { return drawable_; }

  // While text input is on, typed text arrives as Text events and the space key types a space
  // instead of pressing the touch surface.
  void SetTextInput(bool on) { textInput_ = on; }
  bool textInput() const { return textInput_; }

  // Appends the events caused by one SDL event. Resize events report the surface size last
  // given to SetSurface, so the window updates it first.
  void Translate(const SDL_Event& event, InputFrame& frame);

  bool Held() const { return tracker_.Held(); }
  std::size_t ContactCount() const { return tracker_.ContactCount(); }

 private:
  glm::vec2 FromWindowPoints(int x, int y) const;
  void TranslateWindowEvent(const SDL_WindowEvent& event, InputFrame& frame);
  void TranslateKey(const SDL_KeyboardEvent& event, bool down, InputFrame& frame);
  void Push(InputFrame& frame, InputEventType type);

  TouchTrackerSettings settings_;
  TouchTracker tracker_;
  glm::ivec2 window_{540, 960};
  glm::ivec2 drawable_{540, 960};
  glm::vec2 scale_{1.0f};  // drawable px per window point
  bool textInput_ = false;
};

}  // namespace tr

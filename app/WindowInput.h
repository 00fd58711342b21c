// WindowInput: what the window's input does to the game — pointers to the simulated ads lying over the game
// or else to the interface (touch surface, buttons, the name field), typed text and keys, Escape back to the
// menu, F3, and pausing while the window is away. It needs no window, so tests can feed it events.
#pragma once

#include <glm/vec2.hpp>

#include "platform/window/InputEvent.h"

namespace tr {

class Engine;

struct WindowInputSettings {
  bool playerInput = true;    // pointers, text and keys reach the game (off: a replay plays)
  bool pauseWhenAway = true;  // focus lost or minimised pauses game time and sound
};

class WindowInput {
 public:
  // The engine must outlive this object.
  WindowInput(Engine& engine, WindowInputSettings settings = {});

  // Applies one window event: pointers go to a simulated ad lying under them (a tap on the close
  // button closes the full-screen ad) or else to the interface, queued for the next frame's input
  // phase; every pointer that went down in the interface comes up there, even if an ad opened since.
  void Handle(const InputEvent& event);

  bool paused() const { return paused_; }
  bool minimised() const { return minimised_; }
  bool quitRequested() const { return quit_; }
  bool overlayShown() const { return overlay_; }

 private:
  void PointerDown(glm::vec2 position);
  void PointerUp(glm::vec2 position);
  void SetPaused(bool paused);

  Engine& engine_;
  WindowInputSettings settings_;
  bool downToGame_ = false;  // the pointer that is down went to the interface
  bool paused_ = false;
  bool minimised_ = false;
  bool quit_ = false;
  bool overlay_ = false;
};

}  // namespace tr

// The window's input as plain data, one list per frame, so the game and its tests never see SDL.
// Positions are interface pixels of the drawing surface (origin top-left), like RenderFrame's UI.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace tr {

enum class InputEventType : std::uint8_t {
  PointerDown,  // the touch surface went from no contact to one (first finger, button or key)
  PointerUp,    // the last contact was lifted, or every one was when focus went away
  Tap,          // one contact went down and came up near where it started: press an interface button
  Text,         // typed UTF-8 text (only while text input is on)
  Key,          // one of InputKey went down (Backspace repeats while held)
  FocusLost,
  FocusGained,
  Minimised,  // also: the app went to the background on a phone
  Restored,   // also: back to the foreground
  Resized,    // the drawing surface changed size
  Quit,       // the window was closed or the system asks the game to end
};

enum class InputKey : std::uint8_t { None, Backspace, Enter, Escape, F3 };

enum class InputSource : std::uint8_t { None, Mouse, Finger, Keyboard };

struct InputEvent {
  InputEventType type = InputEventType::PointerDown;
  InputSource source = InputSource::None;  // PointerDown / PointerUp / Tap: what made it
  glm::vec2 position{0.0f};                // PointerDown, PointerUp, Tap: px; keyboard: last pointer position
  InputKey key = InputKey::None;           // Key
  std::string text;                        // Text
  glm::ivec2 size{0};                      // Resized: new surface size, px
};

// Everything that happened since the previous frame, in order, and the state after it.
struct InputFrame {
  std::vector<InputEvent> events;
  bool pointerHeld = false;    // the touch surface is pressed after these events
  bool quitRequested = false;  // a Quit event is among them
  glm::ivec2 surfaceSize{0};   // px
};

}  // namespace tr

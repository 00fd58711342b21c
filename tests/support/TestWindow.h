// A window for the tests that draw for real: whether there is a display to open it on (without one
// they skip), and the window itself at a fixed size — no fitting to the display, no resizing, no
// waiting for the display's refresh. The window keeps leak checking off while it opens and closes.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/render/RenderAssets.h"
#include "platform/window/Window.h"

namespace tr::test {

inline bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

inline std::unique_ptr<Window> OpenTestWindow(const std::string& title, glm::ivec2 size, RenderAssets& assets,
                                              std::string& error) {
  WindowSettings settings;
  settings.title = title;
  settings.size = size;
  settings.fitToDisplay = false;
  settings.highDpi = false;  // the picture in the window's own pixels, whatever the display
  settings.resizable = false;
  settings.vsync = false;
  return Window::Create(settings, assets, error);
}

}  // namespace tr::test

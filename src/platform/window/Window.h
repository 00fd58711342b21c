// The desktop (and later phone) window: SDL2 with an OpenGL 3.3 core context through libepoxy,
// its GL renderer, and its input as plain per-frame events.
// Limitations: one window per process; the GL context lives on the thread that created it.
#pragma once

#include "platform/render/RenderAssets.h"
#include "platform/render/Renderer.h"
#include "platform/window/InputEvent.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace tr {

struct WindowSettings {
  std::string title = "Tumble Run";
  glm::ivec2 size{540, 960};  // window size, screen points (portrait phone shape)
  bool fitToDisplay = true;   // shrink, keeping the shape, when the display is too small
  bool fullscreen = false;    // borderless, at the desktop's resolution
  bool resizable = true;
  bool highDpi = true;  // draw at the display's full pixel density
  bool vsync = true;
  int multisamples = 4;      // antialiasing samples; 0 = off; falls back to 0 when unavailable
  int shadowMapSize = 1024;  // texels per side
};

class Window {
  struct Impl;
  struct PassKey {};  // only Create() constructs

 public:
  // Opens the window, its GL context and renderer. `assets` must outlive the window.
  // On failure returns nullptr and says why (no display, no GL 3.3, a shader the driver refuses).
  static std::unique_ptr<Window> Create(const WindowSettings& settings, RenderAssets& assets, std::string& error);
  Window(PassKey, std::unique_ptr<Impl> impl);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Everything that happened since the last call.
  InputFrame PollInput();

  Renderer& GetRenderer();
  // Shows the frame drawn since the last Present (waits for vsync when on).
  void Present();

  glm::ivec2 DrawableSize() const;  // px: the interface's coordinate space
  glm::ivec2 WindowSize() const;    // screen points

  // Text input on: typed text arrives as Text events (and a phone shows its keyboard), and the
  // space key types instead of pressing the touch surface. Off when the window opens.
  void SetTextInput(bool on);

  // GL vendor / renderer / version and the sample count obtained, for logs.
  std::string Description() const;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace tr

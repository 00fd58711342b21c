// The renderer seam: draws one RenderFrame at a time and reads its pixels back. Implemented by
// NullRenderer (headless, no pixels) and GlRenderer (window backend).
#pragma once

#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"

#include <glm/glm.hpp>

#include <string>

namespace tr {

struct RenderStats {
  int drawCalls = 0;   // GL draw calls of the last frame (0 when headless)
  int meshes = 0;      // mesh draws submitted
  int sprites = 0;     // world sprites submitted
  int uiElements = 0;  // interface rects and text runs submitted
  int glyphs = 0;      // glyph quads drawn
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Draws the frame into the back buffer; the window shows it on Present().
  virtual void Render(const RenderFrame& frame) = 0;

  // Size of the drawing surface in pixels: the space interface coordinates use.
  virtual glm::ivec2 SurfaceSize() const = 0;

  // Reads back the last rendered frame (top row first). Call before Present().
  virtual bool ReadPixels(Image& out, std::string& error) = 0;

  virtual RenderStats Stats() const = 0;
};

// ReadPixels() written to a PNG file.
bool SaveScreenshot(Renderer& renderer, const std::string& path, std::string& error);

}  // namespace tr

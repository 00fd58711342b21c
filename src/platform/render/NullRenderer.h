// Headless renderer: keeps a copy of the last frame for tests and bots and draws nothing.
// It has no pixels, so ReadPixels fails; its surface size is whatever it was given.
#pragma once

#include "platform/render/Renderer.h"

#include <cstdint>

namespace tr {

class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(glm::ivec2 surfaceSize = {540, 960}) : surfaceSize_(surfaceSize) {}

  void Render(const RenderFrame& frame) override;
  glm::ivec2 SurfaceSize() const override { return surfaceSize_; }
  bool ReadPixels(Image& out, std::string& error) override;
  RenderStats Stats() const override { return stats_; }

  void SetSurfaceSize(glm::ivec2 size) { surfaceSize_ = size; }
  const RenderFrame& lastFrame() const { return last_; }
  std::uint64_t FramesRendered() const { return frames_; }

 private:
  glm::ivec2 surfaceSize_;
  RenderFrame last_;
  RenderStats stats_;
  std::uint64_t frames_ = 0;
};

}  // namespace tr

// A window drawing race scene 1 for the window benchmarks: the bench stage (bot playing, engine as the
// window game makes it), a window of a given size without vsync, and the scene renderer that fills its
// frames. Under Xvfb Mesa draws on the CPU. Without a display it says why it could not open.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "BenchStage.h"
#include "platform/render/RenderAssets.h"

namespace tr {

class GlRenderer;
class SceneRenderer;
class Window;

class BenchWindow {
 public:
  explicit BenchWindow(glm::ivec2 size);
  ~BenchWindow();
  BenchWindow(const BenchWindow&) = delete;
  BenchWindow& operator=(const BenchWindow&) = delete;

  bool ok() const { return window_ != nullptr; }
  const std::string& error() const { return error_; }

  // Loads race scene 1 and plays into it as the race benchmarks do.
  void StartRace();
  // One game frame and its picture; `interfaceOnly` leaves the course, the figures and the billboards out.
  void Frame(bool interfaceOnly);

  GlRenderer& renderer();
  glm::ivec2 drawableSize() const;

 private:
  BenchStage stage_;
  RenderAssets assets_;
  std::string error_;
  std::unique_ptr<Window> window_;
  SceneRenderer* scene_ = nullptr;
};

}  // namespace tr

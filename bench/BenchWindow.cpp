/*
 * Couples the bench stage to a real window. Each frame first advances the game, which fills the
 * scene renderer's frame, then draws and presents it. The constructor can fail, so ok() must be
 * true before Frame or renderer is used.
 */
#include "BenchWindow.h"

#include "RaceStretch.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/SceneRenderer.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/Window.h"

namespace tr {

BenchWindow::BenchWindow(glm::ivec2 size) : stage_(/*withBot=*/true, 1, /*headless=*/false) {
  if (!std::string(TR_FONT_FILE).empty()) assets_.LoadFont(TR_FONT_FILE, error_);
  // A missing font is tolerated; clearing its message leaves error() to speak only for the window.
  error_.clear();
  WindowSettings settings;
  settings.size = size;
  settings.vsync = false;  // frames as fast as they can be drawn
  settings.fitToDisplay = false;
  settings.resizable = false;
  settings.highDpi = false;
  window_ = Window::Create(settings, assets_, error_);
  if (!window_) return;
  auto scene = std::make_unique<SceneRenderer>(stage_.engine(), assets_);
  // The engine takes ownership below, so this raw pointer is valid only as long as stage_ keeps
  // its engine.
  scene_ = scene.get();
  stage_.engine().AddSystem(std::move(scene));
  const glm::ivec2 drawable = window_->DrawableSize();
  if (UiSystem* ui = stage_.world().service<UiSystem>()) ui->SetWindowSize(drawable.x, drawable.y);
}

BenchWindow::~BenchWindow() {
  if (scene_ != nullptr) scene_->SetDrawing(false);  // the window and its assets go before the engine
}

void BenchWindow::StartRace() { StartRaceStretch(stage_); }

void BenchWindow::Frame(bool interfaceOnly) {
  stage_.Frame();
  RenderFrame& frame = scene_->frame();
  if (interfaceOnly) {
    frame.meshes.clear();
    frame.sprites.clear();
  }
  window_->GetRenderer().Render(frame);
  window_->Present();
}

GlRenderer& BenchWindow::renderer() { return static_cast<GlRenderer&>(window_->GetRenderer()); }

glm::ivec2 BenchWindow::drawableSize() const { return window_->DrawableSize(); }

}  // namespace tr

// The window's cost of drawing a race: race scene 1 played by the bot in a 540x960 window (under Xvfb on
// a machine without a display, where Mesa draws on the CPU), each frame timed from the start of the game's
// frame to the picture presented. Frames alternate between the whole picture and the interface alone (the
// same frame with the course, the figures and the billboards left out), so both medians come from the
// same stretch of the same race. The ratio of the two medians is the figure; without a display the
// benchmark reports that it could not run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchStage.h"
#include "RaceStretch.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/SceneRenderer.h"
#include "platform/render/RenderAssets.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"

namespace tr {
namespace {

constexpr int kPairs = 300;  // frames of each kind

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_WindowFrameRatio(benchmark::State& state) {
  BenchStage stage(/*withBot=*/true, 1, /*headless=*/false);
  RenderAssets assets;
  std::string error;
  if (!std::string(TR_FONT_FILE).empty()) assets.LoadFont(TR_FONT_FILE, error);
  WindowSettings settings;
  settings.vsync = false;  // frames as fast as they can be drawn
  settings.fitToDisplay = false;
  settings.resizable = false;
  std::unique_ptr<Window> window = Window::Create(settings, assets, error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  auto scene = std::make_unique<SceneRenderer>(stage.engine(), assets);
  SceneRenderer* renderer = scene.get();
  stage.engine().AddSystem(std::move(scene));
  const glm::ivec2 size = window->DrawableSize();
  if (UiSystem* ui = stage.world().service<UiSystem>()) ui->SetWindowSize(size.x, size.y);
  StartRaceStretch(stage);

  std::vector<double> whole;
  std::vector<double> interfaceOnly;
  for (auto _ : state) {
    for (int i = 0; i < 2 * kPairs; ++i) {
      const bool everything = i % 2 == 0;
      const auto start = std::chrono::steady_clock::now();
      stage.Frame();
      RenderFrame& frame = renderer->frame();
      if (!everything) {
        frame.meshes.clear();
        frame.sprites.clear();
      }
      window->GetRenderer().Render(frame);
      window->Present();
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      (everything ? whole : interfaceOnly).push_back(seconds);
    }
  }
  renderer->SetDrawing(false);  // the window and its assets go before the engine
  const double ratio = Median(whole) / Median(interfaceOnly);
  state.counters["ratio"] = ratio;
  state.counters["race_frame_ms"] = Median(whole) * 1e3;
  state.counters["interface_frame_ms"] = Median(interfaceOnly) * 1e3;
}
BENCHMARK(BM_WindowFrameRatio)->Iterations(1)->Repetitions(3)->DisplayAggregatesOnly()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tr

// tr_render_check: opens a window, renders the sample course with its interface for a few
// frames and writes the last one to a PNG. Exit code 0 when the PNG was written.
#include "platform/render/RenderAssets.h"
#include "platform/render/Renderer.h"
#include "platform/window/SampleCourse.h"
#include "platform/window/Window.h"

#include <CLI/CLI.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdio>
#include <string>

// Loads the font, opens the window, then draws the requested number of frames and saves the last.
// A missing font is only reported, while a failed window or screenshot ends the run with exit code
// 1.
int main(int argc, char** argv) {
  CLI::App app{"Renders a sample course into a PNG to check the renderer"};
  std::string output = "render_check.png";
  std::string font = TR_DEFAULT_FONT;
  int width = 540;
  int height = 960;
  int frames = 3;
  float time = 0.6f;
  float pitch = 24.0f;
  app.add_option("-o,--output", output, "PNG file to write");
  app.add_option("--font", font, "TrueType font for the interface text");
  app.add_option("--width", width, "window width, points");
  app.add_option("--height", height, "window height, points");
  app.add_option("--frames", frames, "frames to render before the screenshot");
  app.add_option("--time", time, "animation time of the sample, s");
  app.add_option("--pitch", pitch, "camera pitch, degrees down from level");
  CLI11_PARSE(app, argc, argv);

  tr::RenderAssets assets;
  std::string error;
  // An empty font path skips loading altogether. After a failed load the meshes, sprites and plain
  // interface shapes can still be checked.
  if (!font.empty() && !assets.LoadFont(font, error)) {
    std::fprintf(stderr, "render check: %s (text will be missing)\n", error.c_str());
  }
  tr::WindowSettings settings;
  settings.title = "Tumble Run render check";
  settings.size = {width, height};
  settings.fitToDisplay = false;
  settings.resizable = false;
  settings.vsync = false;
  auto window = tr::Window::Create(settings, assets, error);
  if (!window) {
    std::fprintf(stderr, "render check: %s\n", error.c_str());
    return 1;
  }
  std::printf("render check: %s\n", window->Description().c_str());
  for (int i = 0; i < frames; ++i) {
    // Polling keeps the system's event queue moving; the result is dropped, so input does not
    // influence the run.
    window->PollInput();
    tr::Renderer& renderer = window->GetRenderer();
    // Frames advance by 1/60 s. With the defaults, the third and saved frame shows time 0.6 +
    // 2/60, about 0.633 s.
    tr::RenderFrame frame =
        tr::BuildSampleCourse(renderer.SurfaceSize(), assets.sprites, time + static_cast<float>(i) / 60.0f);
    // Replaces the pitch that the sample sets itself. A positive turn about +X tips the +Z view
    // direction downwards.
    frame.camera.rotation = glm::angleAxis(glm::radians(pitch), glm::vec3(1.0f, 0.0f, 0.0f));
    renderer.Render(frame);
    // The pixels are read before Present, because the back buffer's contents are undefined after a
    // swap.
    if (i + 1 == frames) {
      if (!tr::SaveScreenshot(renderer, output, error)) {
        std::fprintf(stderr, "render check: %s\n", error.c_str());
        return 1;
      }
      const tr::RenderStats stats = renderer.Stats();
      std::printf("render check: wrote %s (%d meshes, %d sprites, %d glyphs, %d draw calls)\n", output.c_str(),
                  stats.meshes, stats.sprites, stats.glyphs, stats.drawCalls);
    }
    window->Present();
  }
  return 0;
}

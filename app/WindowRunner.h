// WindowRunner: the game in a window — the frame loop with measured frame times, the window's input
// (through WindowInput), pausing while the window is away, the F3 statistics overlay, the notice that
// progress is not being saved, and screenshots. What the game does each frame is the engine's; what the app
// does between frames (bots pressing buttons, replays, result lines) is the caller's callback.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/WindowInput.h"
#include "platform/render/RenderAssets.h"
#include "platform/window/Window.h"

namespace tr {

class Engine;
class SceneRenderer;

struct WindowRunSettings {
  WindowSettings window;                   // size, fullscreen, vsync
  std::string fontFile;                    // the interface font; empty: text is not drawn
  std::optional<std::string> screenshot;   // save a PNG at screenshotAt s of game time, then stop
  double screenshotAt = 0.0;               // s of game time
  std::optional<long> frames;              // stop after this many frames
  bool playerInput = true;                 // mouse, fingers and keys reach the game (off: a replay plays)
  float botClosesAdsAfter = -1.0f;         // an unattended game closes a full-screen ad after this long, s; < 0: never
  std::function<float(float)> frameDelta;  // maps the measured frame time to the one to run (a replay's recorded one)
};

class WindowRunner {
 public:
  // Called after every frame that ran; an exit code stops the loop.
  using AfterFrame = std::function<std::optional<int>()>;

  // The engine must outlive the runner; the runner adds its SceneRenderer to it.
  WindowRunner(Engine& engine, WindowRunSettings settings);
  ~WindowRunner();
  WindowRunner(const WindowRunner&) = delete;
  WindowRunner& operator=(const WindowRunner&) = delete;

  // Opens the window and loads the font (a missing font is a warning, not a failure).
  bool Open(std::string& error);

  // Runs frames until the window is closed (0), a screenshot was saved (0, or 1 when it could not be
  // written), --frames ran out (0), a scene failed to load (2) or `afterFrame` returns a code.
  // With a screenshot to take, frames are the headless game's fixed 1/60 s and only the last is drawn.
  int Run(const AfterFrame& afterFrame);
  // One pass of Run's loop (the web build's browser calls it once per animation frame): input, then a
  // frame unless paused; a code when the run is over.
  std::optional<int> Step(const AfterFrame& afterFrame);

  long frames() const { return frames_; }
  bool paused() const { return input_.paused(); }

 private:
  void CloseAdsLeftOpen();
  void ShowPaused();
  void AddOverlay(float frameSeconds);
  void AddSaveNotice();  // while the preference store cannot save, a strip along the top of the screen
  std::optional<int> TakeScreenshot();

  Engine& engine_;
  WindowRunSettings settings_;
  WindowInput input_;
  RenderAssets assets_;  // outlives the window, whose renderer reads it
  std::unique_ptr<Window> window_;
  SceneRenderer* scene_ = nullptr;  // owned by the engine
  bool textInput_ = false;
  long frames_ = 0;                             // frames run
  std::chrono::steady_clock::time_point last_;  // when the last frame (or pause) began
  // Statistics for the overlay, averaged over half a second.
  double statsSeconds_ = 0.0;
  int statsFrames_ = 0;
  float shownFps_ = 0.0f;
  float shownFrameMs_ = 0.0f;
};

// The interface font: DejaVuSans.ttf in the assets folder's fonts/, else beside the executable (the build
// tree's assets/fonts/ or an installed share/games/tumblerun/fonts/), else the build's copy, else the
// system's. Empty when there is none.
std::string FindInterfaceFont(const std::string& assetsFolder);

}  // namespace tr

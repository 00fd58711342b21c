#include "app/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/SceneRenderer.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiSystem.h"

namespace tr {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float kFixedFrame = 1.0f / 60.0f;                // screenshots run the headless game's frames
constexpr auto kIdleWait = std::chrono::milliseconds(50);  // while paused: the picture barely changes

bool IsFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

fs::path ExecutableFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self.parent_path();
}

void AddRect(RenderFrame& frame, PixelRect rect, glm::vec4 colour, float corner = 0.0f) {
  UiRect r;
  r.rect = rect;
  r.colour = colour;
  r.cornerRadius = corner;
  frame.ui.emplace_back(r);
}

void AddText(RenderFrame& frame, std::string text, PixelRect rect, float size, TextAlign align) {
  UiText t;
  t.text = std::move(text);
  t.rect = rect;
  t.pixelSize = size;
  t.align = align;
  t.shadowColour = glm::vec4(0.0f, 0.0f, 0.0f, 0.5f);
  t.shadowOffset = glm::vec2(0.0f, std::max(1.0f, std::round(size * 0.08f)));
  frame.ui.emplace_back(std::move(t));
}

// Window px per reference unit, as the interface scales.
float Unit(glm::ivec2 surface) {
  return std::max(std::min(static_cast<float>(surface.x) / 540.0f, static_cast<float>(surface.y) / 960.0f), 0.1f);
}

}  // namespace

std::string FindInterfaceFont(const std::string& assetsFolder) {
  const fs::path exe = ExecutableFolder();
  std::vector<fs::path> candidates{fs::path(assetsFolder) / "fonts" / "DejaVuSans.ttf"};
  if (!exe.empty()) {
    candidates.push_back(exe / "assets" / "fonts" / "DejaVuSans.ttf");
    candidates.push_back(exe / ".." / "share" / "games" / "tumblerun" / "fonts" / "DejaVuSans.ttf");
  }
  candidates.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  for (const fs::path& candidate : candidates) {
    if (!candidate.empty() && IsFile(candidate)) return candidate.lexically_normal().string();
  }
  return {};
}

WindowRunner::WindowRunner(Engine& engine, WindowRunSettings settings)
    : engine_(engine),
      settings_(std::move(settings)),
      // A screenshot is taken whatever the window manager does with focus.
      input_(engine, WindowInputSettings{settings_.playerInput, !settings_.screenshot.has_value()}) {}

WindowRunner::~WindowRunner() {
  // The engine outlives the runner: its scene renderer must not touch the assets from now on.
  if (scene_ != nullptr) scene_->SetDrawing(false);
  // The GL objects go with the window while its context still exists.
  window_.reset();
}

bool WindowRunner::Open(std::string& error) {
  if (!settings_.fontFile.empty()) {
    std::string why;
    if (!assets_.LoadFont(settings_.fontFile, why)) std::fprintf(stderr, "tumblerun: %s (no text)\n", why.c_str());
  } else {
    std::fprintf(stderr, "tumblerun: DejaVuSans.ttf not found (install fonts-dejavu-core): no text\n");
  }
  window_ = Window::Create(settings_.window, assets_, error);
  if (!window_) return false;
  auto scene = std::make_unique<SceneRenderer>(engine_, assets_);
  scene_ = scene.get();
  engine_.AddSystem(std::move(scene));
  const glm::ivec2 size = window_->DrawableSize();
  if (UiSystem* ui = engine_.world().service<UiSystem>()) ui->SetWindowSize(size.x, size.y);
  return true;
}

void WindowRunner::CloseAdsLeftOpen() {
  if (settings_.botClosesAdsAfter < 0.0f) return;
  SimulatedAdNetwork* network = engine_.world().service<SimulatedAdNetwork>();
  if (!network) return;
  if (const auto ad = network->TopFullScreenAd(); ad && ad->secondsShown >= settings_.botClosesAdsAfter) {
    network->CloseTopFullScreenAd();
  }
}

void WindowRunner::AddOverlay(float frameSeconds) {
  statsSeconds_ += static_cast<double>(frameSeconds);
  ++statsFrames_;
  if (statsSeconds_ >= 0.5) {
    shownFps_ = static_cast<float>(statsFrames_ / statsSeconds_);
    shownFrameMs_ = static_cast<float>(statsSeconds_ * 1000.0 / statsFrames_);
    statsSeconds_ = 0.0;
    statsFrames_ = 0;
  }
  if (!input_.overlayShown()) return;
  // Until the first half second is averaged, the last frame speaks for itself.
  const float fps = shownFps_ > 0.0f ? shownFps_ : (frameSeconds > 0.0f ? 1.0f / frameSeconds : 0.0f);
  const float frameMs = shownFrameMs_ > 0.0f ? shownFrameMs_ : frameSeconds * 1000.0f;
  RenderFrame& frame = scene_->frame();
  const float u = Unit(window_->DrawableSize());
  char line[96];
  const int steps = engine_.physicsStepsLastFrame();
  std::snprintf(line, sizeof line, "%.0f fps  %.1f ms  %d physics step%s", static_cast<double>(fps),
                static_cast<double>(frameMs), steps, steps == 1 ? "" : "s");
  const PixelRect box{8.0f * u, 8.0f * u, 300.0f * u, 30.0f * u};
  AddRect(frame, box, glm::vec4(0.05f, 0.06f, 0.1f, 0.7f), 8.0f * u);
  AddText(frame, line, {box.x + 10.0f * u, box.y, box.width - 20.0f * u, box.height}, 17.0f * u, TextAlign::Left);
}

void WindowRunner::AddSaveNotice() {
  const PrefsStore* prefs = engine_.world().service<PrefsStore>();
  if (prefs == nullptr || prefs->saveProblem().empty()) return;
  // The player would otherwise find out at the next start, with the progress of this session gone.
  // A strip along the top edge, above the interface's top row of buttons, where neither the menu's banner
  // nor a race's controls are.
  RenderFrame& frame = scene_->frame();
  const glm::ivec2 surface = window_->DrawableSize();
  const float u = Unit(surface);
  const PixelRect strip{0.0f, 0.0f, static_cast<float>(surface.x), 17.0f * u};
  AddRect(frame, strip, glm::vec4(0.5f, 0.07f, 0.07f, 0.9f));
  AddText(frame, "Progress is not being saved: " + prefs->saveProblem(), strip, 13.0f * u, TextAlign::Centre);
}

std::optional<int> WindowRunner::TakeScreenshot() {
  if (!settings_.screenshot || engine_.world().time().time + 1e-9 < settings_.screenshotAt) return std::nullopt;
  std::string error;
  if (!SaveScreenshot(window_->GetRenderer(), *settings_.screenshot, error)) {
    std::fprintf(stderr, "tumblerun: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

void WindowRunner::ShowPaused() {
  // Game time and sound stand still; the last picture stays, dimmed, while the window is visible.
  RenderFrame& frame = scene_->frame();
  const std::size_t shown = frame.ui.size();
  const glm::ivec2 surface = window_->DrawableSize();
  const PixelRect all{0.0f, 0.0f, static_cast<float>(surface.x), static_cast<float>(surface.y)};
  AddRect(frame, all, glm::vec4(0.05f, 0.06f, 0.1f, 0.45f));
  AddText(frame, "Paused", all, 56.0f * Unit(surface), TextAlign::Centre);
  window_->GetRenderer().Render(frame);
  frame.ui.erase(frame.ui.begin() + static_cast<std::ptrdiff_t>(shown), frame.ui.end());
  window_->Present();
}

int WindowRunner::Run(const AfterFrame& afterFrame) {
  last_ = Clock::now();
  for (;;) {
    if (const std::optional<int> code = Step(afterFrame)) return *code;
    if (input_.paused()) {
      std::this_thread::sleep_for(kIdleWait);
      last_ = Clock::now();  // the pause is no frame time
    }
  }
}

std::optional<int> WindowRunner::Step(const AfterFrame& afterFrame) {
  World& world = engine_.world();
  if (settings_.frames && frames_ >= *settings_.frames) return 0;
  const InputFrame events = window_->PollInput();
  bool back = false;  // the window (a page) was away and came back: that time is no frame time
  for (const InputEvent& event : events.events) {
    input_.Handle(event);
    back = back || event.type == InputEventType::Restored || event.type == InputEventType::FocusGained;
  }
  if (input_.quitRequested()) return 0;
  if (back) last_ = Clock::now();
  if (input_.paused()) {
    if (!input_.minimised()) ShowPaused();
    last_ = Clock::now();  // the pause is no frame time
    return std::nullopt;
  }

  const Clock::time_point now = Clock::now();
  const float measured = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  CloseAdsLeftOpen();
  // A screenshot needs only its own frame drawn: the frames before it run as fast as headless ones.
  const bool shown =
      !settings_.screenshot || world.time().time + static_cast<double>(kFixedFrame) + 1e-9 >= settings_.screenshotAt;
  scene_->SetDrawing(shown);
  float delta = settings_.screenshot ? kFixedFrame : measured;
  if (settings_.frameDelta) delta = settings_.frameDelta(delta);
  if (!engine_.RunFrame(delta)) {
    std::fprintf(stderr, "%s", engine_.lastErrors().ToString().c_str());
    return 2;
  }
  ++frames_;
  if (UiSystem* ui = world.service<UiSystem>(); ui && ui->wantsTextInput() != textInput_) {
    textInput_ = ui->wantsTextInput();
    window_->SetTextInput(textInput_);
  }

  if (shown) {
    AddOverlay(measured);
    AddSaveNotice();
    window_->GetRenderer().Render(scene_->frame());
    if (const std::optional<int> done = TakeScreenshot()) return *done;
    window_->Present();
  }
  if (afterFrame) {
    if (const std::optional<int> code = afterFrame()) return *code;
  }
  return std::nullopt;
}

}  // namespace tr

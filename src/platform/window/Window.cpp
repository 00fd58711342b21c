#include "platform/window/Window.h"

#include "platform/sdl/SdlLibrary.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/SdlInput.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Leak checking (sanitizer builds) would blame the system's libraries for what they keep for the life of
// the process: SDL's D-Bus state and the GL driver's, whose stacks point into a driver already unloaded
// when the check runs. What they allocate while the window opens and closes is not the game's to judge.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace tr {

namespace {

struct SystemAllocations {
  SystemAllocations() {
    if (__lsan_disable != nullptr) __lsan_disable();
  }
  ~SystemAllocations() {
    if (__lsan_enable != nullptr) __lsan_enable();
  }
  SystemAllocations(const SystemAllocations&) = delete;
  SystemAllocations& operator=(const SystemAllocations&) = delete;
};

}  // namespace

struct Window::Impl {
  explicit Impl(const SdlApi& api) : sdl(api) {}

  const SdlApi& sdl;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoStarted = false;
  int samples = 0;
  SdlInput input;
  std::unique_ptr<GlRenderer> renderer;

  ~Impl() {
    const SystemAllocations untracked;
    renderer.reset();  // GL objects go while their context is still current
    if (context != nullptr) sdl.GL_DeleteContext(context);
    if (window != nullptr) sdl.DestroyWindow(window);
    if (videoStarted) sdl.QuitSubSystem(SDL_INIT_VIDEO);
    // SDL keeps process-wide helpers (its D-Bus connection) until SDL_Quit; end them too
    // unless another part of the game (audio) still uses SDL.
    if (videoStarted && sdl.WasInit(SDL_INIT_EVERYTHING) == 0) sdl.Quit();
  }

  void UpdateSurface() {
    glm::ivec2 points(0);
    glm::ivec2 pixels(0);
    sdl.GetWindowSize(window, &points.x, &points.y);
    sdl.GL_GetDrawableSize(window, &pixels.x, &pixels.y);
    input.SetSurface(points, pixels);
    if (renderer) renderer->SetSurfaceSize(input.DrawableSize());
  }
};

namespace {

void SetContextAttributes(const SdlApi& sdl, int samples) {
  sdl.GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  sdl.GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  sdl.GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  sdl.GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  sdl.GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  sdl.GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  sdl.GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  sdl.GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  sdl.GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  sdl.GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  sdl.GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  sdl.GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

glm::ivec2 FitToDisplay(const SdlApi& sdl, glm::ivec2 size) {
  SDL_Rect usable{};
  if (sdl.GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return size;
  // Leave room for the title bar; keep the game's shape.
  const float room = std::min(static_cast<float>(usable.w) / static_cast<float>(size.x),
                              static_cast<float>(usable.h) * 0.92f / static_cast<float>(size.y));
  if (room >= 1.0f) return size;
  return glm::max(glm::ivec2(glm::vec2(size) * room), glm::ivec2(64));
}

}  // namespace

Window::Window(PassKey, std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, RenderAssets& assets, std::string& error) {
  const SystemAllocations untracked;
  const SdlApi* api = LoadSdl(error);
  if (api == nullptr) return nullptr;
  const SdlApi& sdl = *api;
  auto impl = std::make_unique<Impl>(sdl);
  // Touches also arrive as mouse events marked SDL_TOUCH_MOUSEID, which SdlInput drops; the
  // mouse must not pose as a finger. A click on an unfocused window still counts.
  sdl.SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  sdl.SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  sdl.SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  sdl.SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  sdl.SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  sdl.SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (sdl.InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video (is there a display?): ") + sdl.GetError();
    return nullptr;
  }
  impl->videoStarted = true;
  // Without a display SDL falls back to a driver that draws nowhere (offscreen, dummy): the game would run
  // in a window nobody can see or close. Only a driver asked for by name may be one of those.
  const char* driver = sdl.GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
       std::strcmp(driver, "evdev") == 0) &&
      (asked == nullptr || std::strstr(asked, driver) == nullptr)) {
    error = std::string("cannot start SDL video (is there a display?): only the \"") + driver +
            "\" driver, which shows nothing, is available";
    return nullptr;
  }

  const glm::ivec2 requested = glm::max(settings.size, glm::ivec2(64));
  const glm::ivec2 size = settings.fitToDisplay && !settings.fullscreen ? FitToDisplay(sdl, requested) : requested;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

  // Multisampled visuals are not everywhere (some virtual displays have none): try without.
  std::string failure;
  for (const int samples : {std::max(settings.multisamples, 0), 0}) {
    SetContextAttributes(sdl, samples);
    impl->window =
        sdl.CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (impl->window != nullptr) {
      impl->context = sdl.GL_CreateContext(impl->window);
      if (impl->context != nullptr) {
        impl->samples = samples;
        break;
      }
      failure = std::string("cannot create an OpenGL 3.3 core context: ") + sdl.GetError();
      sdl.DestroyWindow(impl->window);
      impl->window = nullptr;
    } else {
      failure = std::string("cannot open the window: ") + sdl.GetError();
    }
    if (samples == 0) break;
  }
  if (impl->context == nullptr) {
    error = failure;
    return nullptr;
  }
  sdl.GL_MakeCurrent(impl->window, impl->context);
  if (epoxy_gl_version() < 33) {
    error = "the display offers OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10) + ", the game needs 3.3";
    return nullptr;
  }
  // Adaptive vsync first; not every driver has it.
  if (settings.vsync) {
    if (sdl.GL_SetSwapInterval(-1) != 0) sdl.GL_SetSwapInterval(1);
  } else {
    sdl.GL_SetSwapInterval(0);
  }
  sdl.StopTextInput();

  GlRendererSettings rendererSettings;
  rendererSettings.shadowMapSize = settings.shadowMapSize;
  impl->renderer = GlRenderer::Create(assets, rendererSettings, error);
  if (!impl->renderer) return nullptr;
  impl->UpdateSurface();
  return std::make_unique<Window>(PassKey{}, std::move(impl));
}

InputFrame Window::PollInput() {
  InputFrame frame;
  SDL_Event event;
  while (impl_->sdl.PollEvent(&event) != 0) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) impl_->UpdateSurface();
    impl_->input.Translate(event, frame);
  }
  // Display changes (moving to a denser screen) do not always come as a resize.
  impl_->UpdateSurface();
  frame.pointerHeld = impl_->input.Held();
  frame.surfaceSize = impl_->input.DrawableSize();
  return frame;
}

Renderer& Window::GetRenderer() { return *impl_->renderer; }

void Window::Present() { impl_->sdl.GL_SwapWindow(impl_->window); }

glm::ivec2 Window::DrawableSize() const {
  glm::ivec2 pixels(0);
  impl_->sdl.GL_GetDrawableSize(impl_->window, &pixels.x, &pixels.y);
  return pixels;
}

glm::ivec2 Window::WindowSize() const {
  glm::ivec2 points(0);
  impl_->sdl.GetWindowSize(impl_->window, &points.x, &points.y);
  return points;
}

void Window::SetTextInput(bool on) {
  if (on) {
    impl_->sdl.StartTextInput();
  } else {
    impl_->sdl.StopTextInput();
  }
  impl_->input.SetTextInput(on);
}

std::string Window::Description() const {
  return impl_->renderer->Description() + ", " + std::to_string(impl_->samples) + "x multisampling";
}

}  // namespace tr

#include "platform/window/Window.h"

#include "platform/window/GlRenderer.h"
#include "platform/window/SdlInput.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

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
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoStarted = false;
  int samples = 0;
  SdlInput input;
  std::unique_ptr<GlRenderer> renderer;

  ~Impl() {
    const SystemAllocations untracked;
    renderer.reset();  // GL objects go while their context is still current
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // SDL keeps process-wide helpers (its D-Bus connection) until SDL_Quit; end them too
    // unless another part of the game (audio) still uses SDL.
    if (videoStarted && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }

  void UpdateSurface() {
    glm::ivec2 points(0);
    glm::ivec2 pixels(0);
    SDL_GetWindowSize(window, &points.x, &points.y);
    SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
    input.SetSurface(points, pixels);
    if (renderer) renderer->SetSurfaceSize(input.DrawableSize());
  }
};

namespace {

void SetContextAttributes(int samples) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

glm::ivec2 FitToDisplay(glm::ivec2 size) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return size;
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
  auto impl = std::make_unique<Impl>();
  // Touches also arrive as mouse events marked SDL_TOUCH_MOUSEID, which SdlInput drops; the
  // mouse must not pose as a finger. A click on an unfocused window still counts.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video (is there a display?): ") + SDL_GetError();
    return nullptr;
  }
  impl->videoStarted = true;

  const glm::ivec2 requested = glm::max(settings.size, glm::ivec2(64));
  const glm::ivec2 size = settings.fitToDisplay && !settings.fullscreen ? FitToDisplay(requested) : requested;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

  // Multisampled visuals are not everywhere (some virtual displays have none): try without.
  std::string failure;
  for (const int samples : {std::max(settings.multisamples, 0), 0}) {
    SetContextAttributes(samples);
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    size.x, size.y, flags);
    if (impl->window != nullptr) {
      impl->context = SDL_GL_CreateContext(impl->window);
      if (impl->context != nullptr) {
        impl->samples = samples;
        break;
      }
      failure = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
      SDL_DestroyWindow(impl->window);
      impl->window = nullptr;
    } else {
      failure = std::string("cannot open the window: ") + SDL_GetError();
    }
    if (samples == 0) break;
  }
  if (impl->context == nullptr) {
    error = failure;
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  if (epoxy_gl_version() < 33) {
    error = "the display offers OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10) + ", the game needs 3.3";
    return nullptr;
  }
  // Adaptive vsync first; not every driver has it.
  if (settings.vsync) {
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  SDL_StopTextInput();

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
  while (SDL_PollEvent(&event) != 0) {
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

void Window::Present() { SDL_GL_SwapWindow(impl_->window); }

glm::ivec2 Window::DrawableSize() const {
  glm::ivec2 pixels(0);
  SDL_GL_GetDrawableSize(impl_->window, &pixels.x, &pixels.y);
  return pixels;
}

glm::ivec2 Window::WindowSize() const {
  glm::ivec2 points(0);
  SDL_GetWindowSize(impl_->window, &points.x, &points.y);
  return points;
}

void Window::SetTextInput(bool on) {
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
  impl_->input.SetTextInput(on);
}

void Window::SetFullscreen(bool on) {
  SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  impl_->UpdateSurface();
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(impl_->window, title.c_str()); }

std::string Window::Description() const {
  return impl_->renderer->Description() + ", " + std::to_string(impl_->samples) + "x multisampling";
}

}  // namespace tr

// The Window of the web build: SDL's Emscripten video on the page's canvas (id "canvas") with a WebGL 2
// context, the GL renderer with ES 3.0 shaders, and SDL's input with the browser's page events. The page's
// layout sizes the canvas in CSS pixels; its drawing buffer follows at the capped device pixel ratio.
#include "platform/window/Window.h"

#include "platform/sdl/SdlLibrary.h"
#include "platform/web/WebPage.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/SdlInput.h"

#include <emscripten/html5.h>

namespace tr {

struct Window::Impl {
  const SdlApi& sdl;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  SdlInput input;
  std::unique_ptr<GlRenderer> renderer;
  glm::ivec2 drawable{1};

  explicit Impl(const SdlApi& api) : sdl(api) {}
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() {
    renderer.reset();
    if (context != nullptr) sdl.GL_DeleteContext(context);
    if (window != nullptr) sdl.DestroyWindow(window);
  }

  void UpdateSurface() {
    web::WebPage& page = web::WebPage::Get();
    drawable = page.FitCanvas();
    // Mouse positions arrive in CSS pixels, fingers in 0..1 of the canvas; both leave in buffer pixels.
    input.SetSurface(page.CanvasCssSize(), drawable);
    if (renderer) renderer->SetSurfaceSize(drawable);
  }
};

Window::Window(PassKey, std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, RenderAssets& assets, std::string& error) {
  const SdlApi* api = LoadSdl(error);
  if (api == nullptr) return nullptr;
  const SdlApi& sdl = *api;
  auto impl = std::make_unique<Impl>(sdl);
  // As in the desktop window: touches also arrive as mouse events, which SdlInput drops.
  sdl.SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  sdl.SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  if (sdl.InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + sdl.GetError();
    return nullptr;
  }
  sdl.GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  sdl.GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  sdl.GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  sdl.GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  sdl.GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  sdl.GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  sdl.GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, settings.multisamples > 0 ? 1 : 0);
  sdl.GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, settings.multisamples > 0 ? settings.multisamples : 0);
  // Resizable: the canvas takes the size the page's CSS gives it. No high-DPI flag: SDL would use the
  // full device pixel ratio; the page's pixel ratio is capped (WebPage::FitCanvas).
  const glm::ivec2 size = glm::max(settings.size, glm::ivec2(64));
  impl->window = sdl.CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, size.x,
                                  size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (impl->window == nullptr) {
    error = std::string("cannot use the page's canvas: ") + sdl.GetError();
    return nullptr;
  }
  // SDL leaves the canvas at its CSS size. Fitted before the context exists, the drawing buffer is made
  // once at its size instead of made and then made again (a resize costs tens of milliseconds).
  web::WebPage::Get().FitCanvas();
  impl->context = sdl.GL_CreateContext(impl->window);
  if (impl->context == nullptr) {
    error = std::string("this browser has no WebGL 2: ") + sdl.GetError();
    return nullptr;
  }
  sdl.GL_MakeCurrent(impl->window, impl->context);
  sdl.StopTextInput();

  GlRendererSettings rendererSettings;
  rendererSettings.shadowMapSize = settings.shadowMapSize;
  rendererSettings.dialect = GlslDialect::Es300;
  impl->renderer = GlRenderer::Create(assets, rendererSettings, error);
  if (!impl->renderer) return nullptr;
  impl->UpdateSurface();
  return std::make_unique<Window>(PassKey{}, std::move(impl));
}

InputFrame Window::PollInput() {
  InputFrame frame;
  // The canvas's CSS size (the page's layout) and the pixel ratio (a zoom) change without SDL noticing.
  const glm::ivec2 before = impl_->drawable;
  impl_->UpdateSurface();
  SDL_Event event;
  while (impl_->sdl.PollEvent(&event) != 0) {
    // A hidden page is a phone app sent to the background: every finger is lifted, the game pauses.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_HIDDEN) {
      event.type = SDL_APP_WILLENTERBACKGROUND;
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SHOWN) {
      event.type = SDL_APP_DIDENTERFOREGROUND;
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      continue;  // sizes come from the canvas, checked every frame
    }
    impl_->input.Translate(event, frame);
  }
  if (impl_->drawable != before) {
    InputEvent resized;
    resized.type = InputEventType::Resized;
    resized.size = impl_->drawable;
    frame.events.push_back(resized);
  }
  frame.pointerHeld = impl_->input.Held();
  frame.surfaceSize = impl_->input.DrawableSize();
  web::WebPage::Get().SetFingers(static_cast<int>(impl_->input.ContactCount()));
  return frame;
}

Renderer& Window::GetRenderer() { return *impl_->renderer; }

// The browser shows what was drawn when the frame callback returns.
void Window::Present() {}

glm::ivec2 Window::DrawableSize() const { return impl_->drawable; }

glm::ivec2 Window::WindowSize() const { return web::WebPage::Get().CanvasCssSize(); }

void Window::SetTextInput(bool on) {
  if (on) {
    impl_->sdl.StartTextInput();
  } else {
    impl_->sdl.StopTextInput();
  }
  impl_->input.SetTextInput(on);
}

std::string Window::Description() const { return impl_->renderer->Description() + ", WebGL 2"; }

}  // namespace tr

#include "platform/web/FrameLoop.h"

#include <emscripten/emscripten.h>

#include "platform/web/WebPage.h"

#include <memory>

namespace tr::web {

namespace {

struct Loop {
  std::function<bool()> frame;
};

void RunOne(void* loop) {
  if (!static_cast<Loop*>(loop)->frame()) {
    emscripten_cancel_main_loop();
    return;
  }
  // The browser shows what the frame drew once this returns.
  WebPage::Get().OnFrameShown();
}

}  // namespace

void RunFrameLoop(std::function<bool()> frame) {
  // The page's one loop: it lives as long as the page does.
  static std::unique_ptr<Loop> loop;
  emscripten_cancel_main_loop();
  loop = std::make_unique<Loop>(Loop{std::move(frame)});
  // 0 frames a second: the browser's own animation frames. Not simulated as an endless loop: the caller
  // returns, and main() with it, while the page goes on calling.
  emscripten_set_main_loop_arg(RunOne, loop.get(), 0, EM_FALSE);
}

}  // namespace tr::web

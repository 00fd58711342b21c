/*
 * Tracks whether the page is hidden or unfocused, sizes the canvas buffer and saves files to
 * browser storage. Browser events reach the single WebPage through the pointer registered in its
 * constructor, and SetAway turns them into audio suspends and resumes. Storage requests pass
 * through two flags, so one sync runs at a time, and its completion comes back through
 * tr_web_storage_synced.
 */
#include "platform/web/WebPage.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

// Browser calls that have no C interface in Emscripten's html5 library.
// clang-format off
EM_JS(int, tr_js_user_activated, (), {
  var activation = navigator.userActivation;
  return activation ? (activation.hasBeenActive ? 1 : 0) : 1;
});
// Gives 0 both before a context exists and while it is suspended.
EM_JS(int, tr_js_audio_running, (), {
  var context = Module['tumblerunAudio'];
  return context && context.state === 'running' ? 1 : 0;
});
// Away: the Web Audio context (WebAudioBackend's) stops at once, whatever it has queued.
EM_JS(void, tr_js_set_audio_suspended, (int suspended), {
  var context = Module['tumblerunAudio'];
  if (!context) return;
  if (suspended && context.state === 'running') context.suspend();
  if (!suspended && context.state === 'suspended') context.resume();
});
// Only an explicit false counts as a failed load; an unset flag counts as loaded.
EM_JS(int, tr_js_storage_loaded, (), { return Module['tumblerunStorageLoaded'] === false ? 0 : 1; });
// The false argument makes syncfs copy from memory to persistent storage, not the reverse. It
// finishes asynchronously, so the result arrives through the exported callback.
EM_JS(void, tr_js_sync_storage, (), {
  FS.syncfs(false, function(error) { Module['_tr_web_storage_synced'](error ? 0 : 1); });
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void tr_web_storage_synced(int ok) { tr::web::WebPage::Get().OnStorageSynced(ok != 0); }

namespace tr::web {

namespace {

constexpr const char* kCanvas = "#canvas";

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* page) {
  WebPage& self = *static_cast<WebPage*>(page);
  // Whatever is unsaved goes to storage before the browser may discard a hidden page.
  if (event->hidden) self.RequestStorageSync();
  return EM_FALSE;
}

}  // namespace

WebPage& WebPage::Get() {
  static WebPage page;
  return page;
}

// The callbacks keep `this`, which stays valid because Get() holds the page in a function static.
// Visibility is read once here because a page opened in the background may send no event until it
// changes.
WebPage::WebPage() {
  storageOk_ = tr_js_storage_loaded() != 0;
  EmscriptenVisibilityChangeEvent visibility{};
  if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) hidden_ = visibility.hidden != 0;
  emscripten_set_visibilitychange_callback(this, EM_FALSE,
                                           [](int type, const EmscriptenVisibilityChangeEvent* e, void* page) {
                                             WebPage& self = *static_cast<WebPage*>(page);
                                             self.SetAway(e->hidden != 0, self.focused_);
                                             return OnVisibility(type, e, page);
                                           });
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                               [](int, const EmscriptenFocusEvent*, void* page) {
                                 WebPage& self = *static_cast<WebPage*>(page);
                                 self.SetAway(self.hidden_, false);
                                 return EM_FALSE;
                               });
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                [](int, const EmscriptenFocusEvent*, void* page) {
                                  WebPage& self = *static_cast<WebPage*>(page);
                                  self.SetAway(self.hidden_, true);
                                  return EM_FALSE;
                                });
}

// Audio is switched only when the combined state changes. A blur followed by hiding suspends once,
// and becoming visible again without focus leaves the sound suspended.
void WebPage::SetAway(bool hidden, bool focused) {
  const bool wasAway = away();
  hidden_ = hidden;
  focused_ = focused;
  if (away()) fingers_ = 0;  // the window lifts them too, at its next frame
  if (away() != wasAway) tr_js_set_audio_suspended(away() ? 1 : 0);
}

bool WebPage::UserActivated() const { return tr_js_user_activated() != 0; }

bool WebPage::AudioRunning() const { return tr_js_audio_running() != 0; }

glm::ivec2 WebPage::CanvasCssSize() const {
  double width = 0.0;
  double height = 0.0;
  // If the query fails, both sizes stay 0 and the result is 1 by 1, so callers never get an empty
  // size.
  emscripten_get_element_css_size(kCanvas, &width, &height);
  return glm::max(glm::ivec2(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))),
                  glm::ivec2(1));
}

glm::ivec2 WebPage::FitCanvas() {
  // With a device ratio of 3, the cap gives 2, so a 390 by 844 canvas gets a 780 by 1688 buffer.
  // Ratios below 1 are raised to 1.
  const float ratio = std::clamp(static_cast<float>(emscripten_get_device_pixel_ratio()), 1.0f, kMaxPixelRatio);
  const glm::ivec2 wanted = glm::max(glm::ivec2(glm::round(glm::vec2(CanvasCssSize()) * ratio)), glm::ivec2(1));
  int width = 0;
  int height = 0;
  emscripten_get_canvas_element_size(kCanvas, &width, &height);
  // Setting a canvas size clears its drawing buffer even when the size is unchanged, hence the
  // comparison first.
  if (width != wanted.x || height != wanted.y) emscripten_set_canvas_element_size(kCanvas, wanted.x, wanted.y);
  return wanted;
}

void WebPage::RequestStorageSync() {
  // After a failed load nothing is written back, and StorageSynced() stays false.
  if (!storageOk_) return;
  syncWanted_ = true;
  // Requests made during a sync only set the flag, so three of them lead to one follow-up sync.
  if (!syncRunning_) StartSync();
}

void WebPage::StartSync() {
  // Cleared before the sync starts, so a write requested while it runs sets the flag again and is
  // not lost.
  syncWanted_ = false;
  syncRunning_ = true;
  tr_js_sync_storage();
}

void WebPage::OnStorageSynced(bool ok) {
  syncRunning_ = false;
  if (!ok) {
    // Later writes may succeed (a full quota freed): keep trying, but say so only once.
    if (!syncFailureReported_) std::fprintf(stderr, "tumblerun: saving progress to the browser's storage failed\n");
    syncFailureReported_ = true;
    syncWanted_ = true;
  }
  // After a failure no sync starts here, which avoids a tight retry loop. The wanted flag stays
  // set until the next RequestStorageSync() starts another attempt.
  if (syncWanted_ && ok) StartSync();
}

}  // namespace tr::web

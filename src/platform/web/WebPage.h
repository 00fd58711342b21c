// WebPage: the browser page the web build runs in — whether it is hidden or out of focus (the game pauses
// and its sound stops the moment either happens, not at the next frame, which a hidden page never gets),
// whether the player has touched it yet (browsers start sound only after a gesture), the canvas's pixel
// ratio with its cap, and the browser storage the preference store lives on (synced to IndexedDB after
// every durable write). One per page, made on first use; its callbacks arrive between frames.
#pragma once

#include <glm/glm.hpp>

namespace tr::web {

class WebPage {
 public:
  // A phone's 3x screen is drawn at this many pixels per CSS pixel: 4x the pixels of a CSS-sized canvas
  // instead of 9x, which a phone's GPU cannot shade at 60 frames a second.
  static constexpr float kMaxPixelRatio = 2.0f;

  static WebPage& Get();

  bool hidden() const { return hidden_; }
  bool focused() const { return focused_; }
  // Hidden or out of focus: the game stands still and is silent.
  bool away() const { return hidden_ || !focused_; }

  // The player has interacted with the page (the browser's sticky user activation).
  bool UserActivated() const;
  // The game's sound is playing through a running Web Audio context.
  bool AudioRunning() const;

  // The canvas's size in CSS pixels, and its drawing buffer resized to that times the capped pixel ratio
  // when it differs (the page's layout sizes the canvas; the game follows). Returns the buffer's size.
  glm::ivec2 CanvasCssSize() const;
  glm::ivec2 FitCanvas();

  // A preference (or a recording) was written: the browser storage is synced once any sync in flight ends.
  void RequestStorageSync();
  // Every write requested so far has reached IndexedDB.
  bool StorageSynced() const { return !syncRunning_ && !syncWanted_ && storageOk_; }
  // Called from the browser when a sync has ended.
  void OnStorageSynced(bool ok);

  // Frames the browser has shown (the frame loop counts each one as its callback returns). Work that the
  // first picture does not need waits for the first to be shown.
  int framesShown() const { return framesShown_; }
  void OnFrameShown() { ++framesShown_; }

  // Fingers on the canvas now (the window's input reports them each frame), for the page's status.
  int fingers() const { return fingers_; }
  void SetFingers(int count) { fingers_ = count; }

  WebPage(const WebPage&) = delete;
  WebPage& operator=(const WebPage&) = delete;

 private:
  WebPage();
  void SetAway(bool hidden, bool focused);
  void StartSync();

  bool hidden_ = false;
  bool focused_ = true;
  bool syncRunning_ = false;
  bool syncWanted_ = false;
  bool storageOk_ = true;
  bool syncFailureReported_ = false;
  int fingers_ = 0;
  int framesShown_ = 0;
};

}  // namespace tr::web

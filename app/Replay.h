// Replay: --record and --replay as the app's loops use them. Start() reads the recording to play (its
// settings and saved progress replace the command line's) and opens the file to record to; Attach() hooks
// both into the engine where the bot would be added; every loop runs its frames for FrameDelta() and calls
// AfterFrame() after each (the headless loop and the window's alike); Finish() writes the end line. Without
// either option every call does nothing. It prints no results: the same loops print them either way.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "app/Options.h"

namespace tr {

class Engine;
class PrefsStore;
class ReplayPlayer;
class ReplayRecorder;

class Replay {
 public:
  Replay();
  Replay(const Replay&) = delete;
  Replay& operator=(const Replay&) = delete;
  ~Replay();

  // With --replay: reads the file; its seed, scene, matches and time limit go into `options`, the bot is
  // turned off (the recording's touches replace it), and `prefs` — which must then be an in-memory store,
  // so the player's own progress is never touched — gets the recorded saved values. A recording from
  // another build or other assets only earns a warning. With --record: opens the file and writes the header,
  // with `prefs` as it is now (call this before the game reads or writes it). False, with a message on
  // `errors`, when a file cannot be read or written or is not a recording. `errors` also gets the replay's
  // warnings later, so it must outlive the replay.
  bool Start(Options& options, const std::string& assetsFolder, PrefsStore& prefs, std::ostream& errors);

  // Call where the bot would be added (after the engine is made, before the first scene loads).
  void Attach(Engine& engine);
  void AfterFrame();
  void Finish();

  // The recording drives the game's input: a window takes no mouse, touch or key input into the game.
  bool replaying() const { return player_ != nullptr; }
  // The recording was made in a window: it ends where the session ended, whatever number of matches.
  bool playsWholeSession() const { return replaying() && !recordedHeadless_; }
  // Every recorded input has been played and the recording's end is reached.
  bool reachedEnd() const;
  // The length to run the next frame with: a window session's recorded frame lengths while replaying it
  // (then the replay repeats it exactly), else the loop's own `measured` (or fixed) length.
  float FrameDelta(float measured);

 private:
  std::unique_ptr<ReplayPlayer> player_;
  std::unique_ptr<ReplayRecorder> recorder_;
  bool recordedHeadless_ = true;
};

}  // namespace tr

// GameApp: runs the game the command line asked for — the window, or headless frames; one match from a
// scene, or several in a row from the menu with the bot pressing the buttons — and prints one result line
// per match.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/MatchReport.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "match/MatchObserver.h"
#include "platform/core/Ref.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PrefsStore.h"

namespace tr {

class WindowRunner;

class GameApp : public MatchObserver {
 public:
  GameApp(const Options& options, const std::string& assetsFolder);
  ~GameApp() override;
  // The process exit code: 0 done, 1 no window (or a screenshot not written), 2 bad data, 3 a match that
  // did not end in time.
  int Run();

  void OnMatchResults(const GameManager& match) override;

  // For the page's scripts (web build): the game's state as one JSON object (src/platform/web/README.md)
  // and the text recorded so far with --record (empty without).
  std::string StatusJson() const;
  std::string ReplayText() const;
  // The layout rect of the first active interface object of that name, {"x","y","w","h"} in the page's CSS
  // pixels (window pixels outside a page), from the surface's top-left; empty when there is none.
  std::string UiRectJson(const std::string& objectName) const;
  PrefsStore& prefs() { return prefs_; }

 private:
  bool Setup();
  int RunHeadless();
  int RunWindow();
  std::optional<int> BetweenWindowFrames();
  bool PageFrame();  // web: one animation frame; false once the run is over
  // What the bot does between frames in either loop (press Next, press Start, the time limit); an exit code
  // ends the run. BeginRun sets it up for the loop about to start.
  void BeginRun(bool window);
  std::optional<int> AfterFrame();
  void Print(const MatchReport& report);
  bool PressButton(const std::string& objectName);
  void AddBot();

  Options options_;
  std::string assetsFolder_;
  PrefsStore prefs_;
  Replay replay_;  // --record / --replay; outlives the engine, whose frames it takes part in
  std::unique_ptr<Engine> engine_;
  // Web: the browser's frames run it after Run() has returned. Shared only so that builds without the
  // window (whose runner is not linked) can still destroy the empty pointer.
  std::shared_ptr<WindowRunner> window_;
  std::string lastResult_;     // the last result line printed
  long framesRun_ = 0;         // frames the loop has run
  bool windowPaused_ = false;  // the window's input holds the game (away), as of the last frame
  int matchesDone_ = 0;
  bool resultsPending_ = false;  // a match reached its results this frame
  double sceneStartedAt_ = 0.0;  // game time the current scene was loaded, for the time limit
  // The match the time limit counts for: "Next" after a race often loads the same scene again, so a new
  // match, not only a new scene index, restarts the count.
  Ref<GameManager> matchSeen_;
  bool playing_ = false;          // the bot or a recording plays
  int wanted_ = 1;                // matches to play
  bool stopAfterMatches_ = true;  // end the run once they are played
  int sceneSeen_ = -1;
  double resultsAt_ = -1.0;  // game time the last results appeared; < 0: none to move on from
  double menuAt_ = -1.0;     // game time to press Start in the menu; < 0: never
};

}  // namespace tr

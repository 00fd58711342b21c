// GameApp: runs the game the command line asked for — the window, or headless frames; one match from a
// scene, or several in a row from the menu with the bot pressing the buttons — and prints one result line
// per match.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/MatchReport.h"
#include "match/MatchObserver.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PrefsStore.h"

namespace tr {

class GameApp : public MatchObserver {
 public:
  GameApp(const Options& options, const std::string& assetsFolder);
  ~GameApp() override;
  // The process exit code: 0 done, 2 bad data, 3 a match that did not end in time.
  int Run();

  void OnMatchResults(const GameManager& match) override;

 private:
  bool Setup();
  int RunHeadless();
  void Print(const MatchReport& report);
  bool PressButton(const std::string& objectName);
  void AddBot();

  Options options_;
  std::string assetsFolder_;
  PrefsStore prefs_;
  std::unique_ptr<Engine> engine_;
  int matchesDone_ = 0;
  bool resultsPending_ = false;  // a match reached its results this frame
  double sceneStartedAt_ = 0.0;
};

}  // namespace tr

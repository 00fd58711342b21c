// GameApp: sets up the engine with every system and component type of the game, loads the first scene
// and runs frames until the game is done (a window closed, a frame count, the end of the matches).
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PrefsStore.h"

namespace tr {

class GameApp {
 public:
  GameApp(const Options& options, const std::string& assetsFolder);
  ~GameApp();
  // The process exit code: 0 done, 2 bad data, 3 a match that did not end in time.
  int Run();

 private:
  bool Setup();
  int RunHeadless();

  Options options_;
  std::string assetsFolder_;
  PrefsStore prefs_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace tr

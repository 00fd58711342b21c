/*
 * Builds a headless, silent engine between two resets of the game's statics.
 */
#include "tools/ToolEngine.h"

#include "app/GameSetup.h"

namespace tr {

ToolEngine::ToolEngine(const std::string& assetsDir, std::uint64_t seed, DataErrors& errors)
    : prefs_(PrefsStore::InMemory(warnings_)) {
  ResetGameStatics();
  GameSetupOptions options;
  options.assetsDir = assetsDir;
  options.seed = seed;
  options.headless = true;
  options.soundDevice = false;
  engine_ = CreateGameEngine(options, prefs_, errors);
}

ToolEngine::~ToolEngine() {
  // The engine goes first, so its teardown still runs before the statics are reset.
  engine_.reset();
  ResetGameStatics();
}

}  // namespace tr

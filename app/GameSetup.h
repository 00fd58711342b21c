// GameSetup: builds an engine the way the game runs it — every system (physics, animation, cameras,
// audio, interface, ads), every component type, the preference store and the configuration — so the
// executable, the level tool, the tests and the benchmarks all run the very same game.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Engine.h"

namespace tr {

class PrefsStore;

struct GameSetupOptions {
  std::string assetsDir;
  std::uint64_t seed = 1;
  bool headless = true;  // no sound device; ads close themselves
  bool soundDevice = false;
};

// The engine with all systems added and all component types registered. `prefs` must outlive it.
// Configuration errors (config/ads.json) go to `errors`; the engine still works without ads then.
std::unique_ptr<Engine> CreateGameEngine(const GameSetupOptions& options, PrefsStore& prefs, DataErrors& errors);

// Resets the single instances and class-wide notifications of the game between two engines in one process
// (tests, the level checker): a new engine must not see the previous one's objects. Each enrols itself
// (platform/core/SingleInstance.h), so there is no list here to keep up.
void ResetGameStatics();

}  // namespace tr

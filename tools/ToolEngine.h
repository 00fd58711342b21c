// ToolEngine: the game's own engine (every system, every component type) over an assets folder with an
// empty in-memory preference store, as the level tool uses it. The game's single instances are reset
// when one is made and when it goes, so engines made one after another in a process never meet.
#pragma once

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "platform/data/DataError.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PrefsStore.h"

namespace tr {

class ToolEngine {
 public:
  // Configuration errors of the assets folder (config/ads.json) go to `errors`; the engine works anyway.
  ToolEngine(const std::string& assetsDir, std::uint64_t seed, DataErrors& errors);
  ~ToolEngine();
  ToolEngine(const ToolEngine&) = delete;
  ToolEngine& operator=(const ToolEngine&) = delete;

  Engine& engine() { return *engine_; }
  World& world() { return engine_->world(); }
  PrefsStore& prefs() { return prefs_; }

 private:
  std::ostringstream warnings_;  // the store's warnings; an in-memory store has none worth showing
  PrefsStore prefs_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace tr

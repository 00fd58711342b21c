// ReliabilityStage: the scene-test stage plus what the long and broken runs need — the executable's own
// bot on the touch surface, playing a match to its results, and the game's collected data errors.
#pragma once

#include "match/GameManager.h"
#include "platform/core/World.h"
#include "runners/AutoPlayer.h"
#include "support/GameFixture.h"

namespace tr::test {

class ReliabilityStage : public GameFixture {
 protected:
  // The bot that `tumblerun --autoplay` uses; it survives scene loads. Call after UseAssets.
  void AddBot(std::uint64_t seed = 1) {
    SceneObject& bot = world().CreateObject("Bot");
    bot.AddComponent<AutoPlayer>().seed = seed;
    world().RunCreation(bot);
    world().KeepAcrossSceneLoads(bot);
  }

  // Runs frames until the game-over screen shows; false after `limit` s of game time.
  bool PlayToResults(float limit = 240.0f) {
    return RunUntil([this] { return match() != nullptr && match()->resultsShown(); }, limit);
  }
};

}  // namespace tr::test

// A whole race of the real scene, the player's finger driven by the bot: the same seed gives the same
// race, whatever engine plays it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/RaceStage.h"
#include "platform/prefs/PrefsStore.h"
#include "runners/AutoPlayer.h"

namespace tr {
namespace {

struct RaceRecord {
  std::vector<std::string> order;  // names in finishing order
  std::vector<int> falls;          // per runner, in finishing order
  std::vector<float> distances;    // per runner, in finishing order, units along its lane
  double time = 0.0;               // game seconds from the start of play to the end
  bool won = false;
};

class SameSeed : public RaceStage {
 protected:
  RaceRecord Play(std::uint64_t seed) {
    prefs() = PrefsStore::InMemory();
    UseAssets(TR_ASSETS_DIR, seed);
    SceneObject& bot = world().CreateObject("Bot");
    bot.AddComponent<AutoPlayer>().seed = seed;
    world().RunCreation(bot);
    world().KeepAcrossSceneLoads(bot);  // the scene load below would take it away
    LoadScene(1);
    RaceRecord record;
    EXPECT_TRUE(RunUntil([&] { return match() && match()->resultsShown(); }, 120.0f)) << "seed " << seed;
    if (!match()) return record;
    for (const Ref<SceneObject>& r : match()->finishedPlayers) {
      record.order.push_back(r ? r->name() : std::string("?"));
      const CharacterController* runner = r ? r->GetComponent<CharacterController>() : nullptr;
      record.falls.push_back(runner ? runner->falls() : -1);
      record.distances.push_back(runner ? runner->distanceTravelled : -1.0f);
    }
    record.time = match()->matchTime();
    record.won = match()->playerWon;
    return record;
  }
};

TEST_F(SameSeed, TwoEnginesWithTheSameSeedPlayTheSameRace) {
  const RaceRecord first = Play(7);
  const RaceRecord second = Play(7);
  ASSERT_EQ(first.order.size(), 5u);
  EXPECT_EQ(first.order, second.order);
  EXPECT_EQ(first.falls, second.falls);
  EXPECT_EQ(first.distances, second.distances);
  ASSERT_NE(Player(), nullptr);
  EXPECT_GT(Player()->distanceTravelled, 10.0f) << "the bot's finger ran the player";
  EXPECT_EQ(first.time, second.time);
  EXPECT_EQ(first.won, second.won);
}

}  // namespace
}  // namespace tr

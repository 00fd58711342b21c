// A session played in a window — frames of measured, uneven lengths — recorded and replayed headless: the
// recorded frame lengths make the replay repeat it exactly, to the same result.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "TumblerunProcess.h"
#include "app/GameSetup.h"
#include "app/MatchReport.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "match/GameManager.h"
#include "platform/prefs/PrefsStore.h"
#include "runners/AutoPlayer.h"

namespace tr {
namespace {

// One run of race scene 1 on a fresh engine and store, as the executable would set it up.
class RaceRun {
 public:
  RaceRun() : prefs_(PrefsStore::InMemory()) {
    ResetGameStatics();
    GameSetupOptions options;
    options.assetsDir = TR_ASSETS_DIR;
    options.seed = 11;
    DataErrors errors;
    engine_ = CreateGameEngine(options, prefs_, errors);
  }
  ~RaceRun() {
    engine_.reset();
    ResetGameStatics();
  }
  RaceRun(const RaceRun&) = delete;
  RaceRun& operator=(const RaceRun&) = delete;

  Engine& engine() { return *engine_; }
  PrefsStore& prefs() { return prefs_; }

  void AddBot() {
    World& world = engine_->world();
    SceneObject& bot = world.CreateObject("Bot");
    bot.AddComponent<AutoPlayer>().seed = 11;
    world.RunCreation(bot);
    world.KeepAcrossSceneLoads(bot);
  }

  bool LoadRace() {
    DataErrors errors;
    return engine_->LoadBuildList(errors) && engine_->LoadScene(1, errors);
  }

  // Runs frames of `nextDelta()` s, calling `afterFrame()` after each, until the results show; the match
  // report then, with the match time to the last bit (it ends on a frame), or "" if the race did not end.
  template <class Delta, class After>
  std::string PlayToResults(Delta nextDelta, After afterFrame) {
    for (int frame = 0; frame < 40000; ++frame) {
      if (!engine_->RunFrame(nextDelta())) return "";
      afterFrame();
      const GameManager* match = GameManager::instance.get();
      if (match && match->resultsShown()) {
        char time[40];
        std::snprintf(time, sizeof time, " %.17g", match->matchTime());
        return DescribeMatch(*match, 1, prefs_).ToJson() + time;
      }
    }
    return "";
  }

 private:
  PrefsStore prefs_;
  std::unique_ptr<Engine> engine_;
};

// Frame lengths as a busy window measures them: uneven, some too short for a physics step, some several.
float MeasuredFrame(int frame) {
  const float lengths[] = {0.0166f, 0.0171f, 0.0159f, 0.0334f, 0.0069f, 0.0168f, 0.0500f, 0.0162f, 0.0011f};
  return lengths[frame % 9];
}

TEST(WindowSessionReplay, RecordedFrameLengthsRepeatTheSessionExactly) {
  testing::ScratchFolder dir;
  std::string recorded;
  {
    RaceRun run;
    run.AddBot();
    ReplayHeader header;
    header.seed = 11;
    header.scene = 1;
    header.headless = false;  // a window's session: its frame lengths go into the file
    std::string error;
    auto recorder = ReplayRecorder::Create(dir / "window.jsonl", header, error);
    ASSERT_TRUE(recorder) << error;
    recorder->Attach(run.engine());
    ASSERT_TRUE(run.LoadRace());
    int frame = 0;
    recorded = run.PlayToResults([&] { return MeasuredFrame(frame++); }, [&] { recorder->AfterFrame(); });
    recorder->Finish();
  }
  ASSERT_FALSE(recorded.empty()) << "the recorded race did not end";

  std::string error;
  std::optional<ReplayRecording> recording = ReadReplayFile(dir / "window.jsonl", error);
  ASSERT_TRUE(recording) << error;
  EXPECT_FALSE(recording->frameDeltas.empty());
  EXPECT_EQ(recording->frameDeltas[3], 0.0334f) << "frame 4's measured length, to the bit";
  int touches = 0;
  for (const ReplayEvent& e : recording->events) touches += e.kind == ReplayEvent::Kind::Touch ? 1 : 0;
  EXPECT_GT(touches, 2);

  // Headless, with no bot and frames of the recorded lengths instead of 1/60 s.
  RaceRun replay;
  std::ostringstream warnings;
  ReplayPlayer player(std::move(*recording), false, 600.0, warnings);
  player.Attach(replay.engine());
  ASSERT_TRUE(replay.LoadRace());
  const std::string replayed =
      replay.PlayToResults([&] { return player.FrameDelta(1.0f / 60.0f); }, [&] { player.AfterFrame(); });
  EXPECT_EQ(replayed, recorded);
  EXPECT_TRUE(warnings.str().empty()) << warnings.str();
}

}  // namespace
}  // namespace tr

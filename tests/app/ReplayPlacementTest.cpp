// Where a replay puts its inputs when this run's frames are not the recording's (a window's measured frames):
// each one before the physics step it was recorded at, through the same entry points a finger uses.
#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <vector>

#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputObserver.h"
#include "platform/ui/TextField.h"
#include "runners/CharacterController.h"
#include "support/GameFixture.h"

namespace tr {
namespace {

// Notes the physics step at which each input reached the game.
class InputLog final : public InputObserver {
 public:
  // One input as it arrived: the physics step count at that moment, whether a step was running,
  // and a short text for what it was.
  struct Entry {
    std::uint64_t step;
    bool inStep;
    std::string what;
  };
  // Registers itself as the world's input observer, and the destructor takes it out again so that
  // the world keeps no pointer to a dead log. The log must therefore go before its world, as a
  // local of a test does.
  explicit InputLog(World& world) : world_(world) { world_.SetService<InputObserver>(this); }
  ~InputLog() override { world_.SetService<InputObserver>(nullptr); }

  void OnTouch(bool down) override { Add(down ? "down" : "up"); }
  void OnButtonClick(const Button& b) override { Add("click " + ObjectPath(b.object())); }
  void OnTextEdited(const TextField& f) override { Add("edit " + f.text); }
  void OnSceneRequest(int buildIndex) override { Add("scene " + std::to_string(buildIndex)); }
  // Only arrivals are logged, so the end of the handling adds no entry.
  void OnInputHandled() override {}

  std::vector<Entry> entries;

 private:
  void Add(std::string what) {
    entries.push_back({world_.time().physicsSteps, world_.time().inPhysicsStep, std::move(what)});
  }
  World& world_;
};

// Sets a step and no frame number, so the step alone says where the touch belongs.
ReplayEvent Touch(std::uint64_t step, bool down) {
  ReplayEvent e;
  e.kind = ReplayEvent::Kind::Touch;
  e.step = step;
  e.down = down;
  return e;
}

ReplayEvent On(ReplayEvent::Kind kind, std::uint64_t step, std::string target, std::string text = "") {
  ReplayEvent e;
  e.kind = kind;
  e.step = step;
  e.target = std::move(target);
  e.text = std::move(text);
  return e;
}

// Holds events only: no frame lengths to replay and no end line.
ReplayRecording Recording(std::vector<ReplayEvent> events) {
  ReplayRecording r;
  r.events = std::move(events);
  return r;
}

using ReplayPlacement = GameFixture;

TEST_F(ReplayPlacement, TouchesLandBeforeTheirStepWhateverTheFrames) {
  LoadScene(1);
  std::ostringstream warnings;
  // After the 3 s countdown (150 steps): run, stop, run again.
  ReplayPlayer player(Recording({Touch(170, true), Touch(231, false), Touch(262, true)}), false, 600.0, warnings);
  player.Attach(engine());
  InputLog log(world());
  // Frames as a busy window measures them: some run no step, some several.
  const float frames[] = {1.0f / 30.0f, 1.0f / 144.0f, 1.0f / 60.0f, 0.05f, 0.011f, 0.0f};
  // Runs until a step count, not a number of frames, because the frames are uneven; 300 lies past
  // the last touch at 262.
  for (int i = 0; world().time().physicsSteps < 300; ++i) Frames(1, frames[i % 6]);

  ASSERT_EQ(log.entries.size(), 3u);
  const std::pair<std::uint64_t, const char*> wanted[] = {{170, "down"}, {231, "up"}, {262, "down"}};
  for (std::size_t i = 0; i < 3; ++i) {
    // The step must match exactly: a player that placed inputs once per frame would be late
    // whenever a frame runs several steps.
    EXPECT_EQ(log.entries[i].step, wanted[i].first) << i;
    EXPECT_EQ(log.entries[i].what, wanted[i].second) << i;
    EXPECT_FALSE(log.entries[i].inStep) << "between steps, as a finger's touch arrives";
  }
  ASSERT_NE(Player(), nullptr);
  EXPECT_GT(Player()->distanceTravelled, 1.0f) << "the touches reached the player's runner";
  EXPECT_TRUE(warnings.str().empty()) << warnings.str();
  EXPECT_EQ(player.played(), 3u);
  EXPECT_FALSE(player.reachedEnd()) << "a recording without an end line plays on for its tail";
}

// Three events that cannot be delivered, then two that can. The Start Button exists but has no
// text field, so the edit aimed at it is reported just like a missing object. The button press
// comes last because it starts the game and leaves the menu.
TEST_F(ReplayPlacement, MenuInputsGoThroughTheirComponentsAndMismatchesAreReported) {
  LoadScene(0);
  std::ostringstream warnings;
  ReplayPlayer player(Recording({
                          Touch(5, true),  // the menu has no touch surface
                          On(ReplayEvent::Kind::Button, 6, "Menu Interface/Nowhere"),
                          On(ReplayEvent::Kind::TextEdit, 7, "Menu Interface/Start Button", "Ana"),
                          On(ReplayEvent::Kind::TextEdit, 8, "Menu Interface/Name Field", "Ana"),
                          On(ReplayEvent::Kind::Button, 9, "Menu Interface/Start Button"),
                      }),
                      false, 600.0, warnings);
  player.Attach(engine());
  InputLog log(world());
  // Undeliverable events count as played too, otherwise the count would stop short of 5. Step 9
  // comes after about 0.2 s, well within the limit of 1 s.
  RunUntil([&] { return player.played() == 5; }, 1.0f);

  const std::string w = warnings.str();
  EXPECT_NE(w.find("at step 5 there is no touch surface"), std::string::npos) << w;
  EXPECT_NE(w.find("at step 6 the button \"Menu Interface/Nowhere\" is not there"), std::string::npos) << w;
  EXPECT_NE(w.find("at step 7 the text field \"Menu Interface/Start Button\" is not there"), std::string::npos) << w;
  std::vector<std::string> reached;
  for (const auto& e : log.entries) reached.push_back(e.what);
  // The list holds the last two inputs alone, in their order: the three that were reported must
  // not have reached any component.
  EXPECT_EQ(reached, (std::vector<std::string>{"edit Ana", "click Menu Interface/Start Button"}));
  EXPECT_EQ(prefs().GetText("playerName"), "Ana") << "the field's own handler saved the name";
}

}  // namespace
}  // namespace tr

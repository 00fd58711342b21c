// GameFixture: a scene test's stage — the game's own engine (every system, every component type) with an
// in-memory preference store and the real assets folder (or a test folder), driven through the game's
// own operations: load a scene, touch the screen, run frames of game time.
//
//   TEST_F(RaceTest, PlayerRunsWhileTouching) {
//     LoadScene(1);
//     Simulate(3.5f);       // the countdown
//     TouchDown();
//     Simulate(2.0f);
//     EXPECT_GT(Player()->distanceTravelled, 5.0f);
//   }
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "match/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PrefsStore.h"

namespace tr {

class CharacterController;

class GameFixture : public ::testing::Test {
 protected:
  // Frames of 1/60 s, as the headless game runs.
  static constexpr float kFrame = 1.0f / 60.0f;

  GameFixture();
  ~GameFixture() override;

  // (Re)creates the engine over an assets folder; the store is kept. Called by the constructor with the
  // real assets; call it again with TR_SOURCE_DIR "/tests/data/..." for a fixture folder. `headless` false
  // sets the engine up as a window game would: full-screen ads stay until they are closed.
  void UseAssets(const std::string& folder, std::uint64_t seed = 1, bool headless = true);

  // Loads by build index or by scene file; fails the test on a data error.
  void LoadScene(int buildIndex);
  void LoadSceneFile(const std::string& path);

  // Runs whole frames until `seconds` of game time have passed.
  void Simulate(float seconds);
  void Frames(int count, float frame = kFrame);
  // Runs frames until `done` holds or `limit` seconds pass; returns whether it held.
  template <class F>
  bool RunUntil(F done, float limit) {
    const double end = world().time().time + static_cast<double>(limit);
    while (!done()) {
      if (world().time().time >= end) return false;
      Frames(1);
    }
    return true;
  }

  // A finger on the middle of the screen, through the interface as the window would deliver it.
  void TouchDown();
  void TouchUp();

  World& world() { return engine_->world(); }
  Engine& engine() { return *engine_; }
  PrefsStore& prefs() { return prefs_; }
  GameManager* match() { return GameManager::instance.get(); }
  // The player's runner, once spawned.
  CharacterController* Player();
  SceneObject* Find(const std::string& name) { return world().FindObjectNamed(name); }

 private:
  PrefsStore prefs_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace tr

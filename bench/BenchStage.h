// BenchStage: the game's own engine — every system, every component type, the real assets — with an
// in-memory preference store, for the benchmarks: load a scene, let the bot play or hold a finger on
// the touch surface, run frames of 1/60 s as the headless game does. It measures nothing itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/prefs/PrefsStore.h"

namespace tr {

class BenchStage {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;  // the headless frame, s

  // withBot: the --autoplay bot plays the player's part, exactly as `tumblerun --headless --autoplay`.
  // headless false: the engine as the window game makes it (every figure posed for drawing, ads shown).
  explicit BenchStage(bool withBot, std::uint64_t seed = 1, bool headless = true);
  ~BenchStage();
  BenchStage(const BenchStage&) = delete;
  BenchStage& operator=(const BenchStage&) = delete;

  // Loads a scene by build index; a data error ends the process with its message (a benchmark of a
  // broken scene would measure nothing).
  void LoadScene(int buildIndex);
  // The build index of a scene file ("scenes/bonus_01.json"), or -1 when the build list lacks it.
  int BuildIndexOf(const std::string& scenePath) const;
  void Frame();
  void Frames(int count);
  void Simulate(double seconds);
  // Runs frames until the countdown is over and play has begun (or `limit` game seconds pass).
  bool RunUntilPlaying(double limit = 10.0);
  bool Playing() const;

  // A finger on the middle of the screen, through the interface as the window would deliver it.
  void TouchDown();
  void TouchUp();

  // Simulates as a window game does without drawing: every figure posed and a fallen runner's ragdoll
  // tumbling (headless, its parts lie still). Call before loading the scene.
  void SimulateAsDrawn();

  Engine& engine() { return *engine_; }
  World& world() { return engine_->world(); }

 private:
  PrefsStore prefs_;
  std::unique_ptr<Engine> engine_;
};

// The real assets folder of the source tree.
std::string BenchAssetsDir();

}  // namespace tr

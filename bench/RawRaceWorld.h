// RawRaceWorld: race scene 1's bodies on Bullet alone — no engine, no components — replaying a
// RaceRecording step by step: the same shapes on the same layers, movers going where the game moved
// them, ragdolls joining as dynamic bodies when their runner falls and leaving when it gets up, trigger
// overlaps gathered from Bullet's contact manifolds the stock way. It is the limit the game's physics
// step is measured against. Bullet headers stay in the .cpp.
#pragma once

#include <cstddef>
#include <memory>

#include "RaceRecording.h"

namespace tr {

class RawRaceWorld {
 public:
  // Builds the world as the recording's stretch begins.
  explicit RawRaceWorld(const RaceRecording& recording);
  ~RawRaceWorld();
  RawRaceWorld(const RawRaceWorld&) = delete;
  RawRaceWorld& operator=(const RawRaceWorld&) = delete;

  // Replays step `index` of the recording (steps are replayed in order, each once): bodies join or
  // leave as they did after the previous step, movers take this step's poses, Bullet steps, and the new
  // trigger overlaps are counted.
  void Step(std::size_t index);

  std::size_t triggerEnters() const;  // new trigger overlaps so far
  std::size_t bodiesInWorld() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tr

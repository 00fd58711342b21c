// GameTime: the clocks the game reads. Frame time inside a frame callback, the fixed step inside a
// physics step callback.
#pragma once

#include <cstdint>

namespace tr {

struct GameTime {
  double time = 0.0;               // game seconds since the world started, at the current frame
  double fixedTime = 0.0;          // game seconds at the start of the current / last physics step
  float frameDelta = 0.0f;         // length of the current frame (after clamping), s
  float fixedDelta = 0.02f;        // length of one physics step, s
  bool inPhysicsStep = false;      // true while physics step callbacks run
  std::uint64_t frameCount = 0;    // frames run so far
  std::uint64_t physicsSteps = 0;  // physics steps run so far

  // The delta of the callback being run: the fixed step inside a physics step, the frame delta otherwise.
  float deltaTime() const { return inPhysicsStep ? fixedDelta : frameDelta; }
};

}  // namespace tr

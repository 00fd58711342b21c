// FrameClock: turns measured frame times into clamped frame deltas and a whole number of fixed physics
// steps per frame.
//   in:    the measured length of the frame (s)
//   state: the accumulator, game time not yet simulated by physics (below one step afterwards)
//   out:   the frame delta to use (s) and how many physics steps to run this frame
// A long frame (a paused debugger, a dragged window) counts as maxFrameDelta of game time: the game
// slows down for that frame instead of jumping, so no runner skips through a hazard or past the finish,
// and a frame never runs more than maxFrameDelta / fixedStep physics steps.
#pragma once

#include <algorithm>

namespace tr {

struct FrameClock {
  float fixedStep = 0.02f;     // physics step, s
  float maxFrameDelta = 0.1f;  // don't process more than this much game time in a single frame, s
  double accumulator = 0.0;

  struct Tick {
    float delta;
    int steps;
  };

  Tick Advance(float measured) {
    const float delta = std::clamp(measured, 0.0f, maxFrameDelta);
    accumulator += static_cast<double>(delta);
    // A hair of tolerance so that 1/60 s frames add up to exact 0.02 s steps without drifting a step late.
    const double step = static_cast<double>(fixedStep);
    int steps = 0;
    while (accumulator + 1e-9 >= step) {
      accumulator -= step;
      ++steps;
    }
    if (accumulator < 0.0) accumulator = 0.0;
    return {delta, steps};
  }
};

}  // namespace tr

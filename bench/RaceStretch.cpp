/*
 * Brings a stage to the point where timing starts, and turns summed phase times into benchmark
 * counters.
 */
#include "RaceStretch.h"

#include <cstdio>
#include <cstdlib>

namespace tr {

void StartRaceStretch(BenchStage& stage) {
  stage.LoadScene(1);
  if (!stage.RunUntilPlaying()) {
    // Ends the process, since figures taken without a running race would mean nothing.
    std::fprintf(stderr, "race scene 1: play never began\n");
    std::exit(2);
  }
  stage.Simulate(kRunInSeconds);
}

// Adds field by field, so a new phase needs a line here and one in ReportPhases.
void AddPhases(FramePhaseTimes& sum, const FramePhaseTimes& f) {
  sum.input += f.input;
  sum.firstFrames += f.firstFrames;
  sum.stepCallbacks += f.stepCallbacks;
  sum.physics += f.physics;
  sum.frameCallbacks += f.frameCallbacks;
  sum.tasks += f.tasks;
  sum.animation += f.animation;
  sum.cameras += f.cameras;
  sum.late += f.late;
  sum.draw += f.draw;
  sum.cleanup += f.cleanup;
}

void ReportPhases(benchmark::State& state, const FramePhaseTimes& sum) {
  const double n = static_cast<double>(state.iterations());
  // Seconds summed over the run become µs per iteration: 0.018 s over 1800 frames is 10 µs.
  auto put = [&](const char* name, double seconds) { state.counters[name] = seconds * 1e6 / n; };
  put("input_us", sum.input);
  put("first_frames_us", sum.firstFrames);
  put("step_callbacks_us", sum.stepCallbacks);
  put("physics_us", sum.physics);
  put("frame_callbacks_us", sum.frameCallbacks);
  put("tasks_us", sum.tasks);
  put("animation_us", sum.animation);
  put("cameras_us", sum.cameras);
  put("late_us", sum.late);
  put("draw_us", sum.draw);
  put("cleanup_us", sum.cleanup);
}

}  // namespace tr

// The stretch of race scene 1 that the race benchmarks time, and the phase counters they report.
#pragma once

#include <benchmark/benchmark.h>

#include "BenchStage.h"

namespace tr {

inline constexpr int kStretchFrames = 1800;   // 30 s of 1/60 s frames
inline constexpr int kStretchSteps = 1500;    // the physics steps of those 30 s
inline constexpr double kRunInSeconds = 5.0;  // of play before timing starts

// Loads race scene 1, waits out the countdown and plays kRunInSeconds.
void StartRaceStretch(BenchStage& stage);

void AddPhases(FramePhaseTimes& sum, const FramePhaseTimes& frame);
// Counters "<phase>_us": mean µs per iteration of each phase.
void ReportPhases(benchmark::State& state, const FramePhaseTimes& sum);

}  // namespace tr

// The game as a player's machine runs it: the tumblerun executable started as a separate process.
//   BM_WholeRace:   `tumblerun --headless --autoplay --scene 1 --seed 1 --json`, from process start to exit,
//                   with game seconds per wall second (the race's own game_time) and peak resident memory.
//   BM_StartToExit: `tumblerun --headless --frames 1`, process start to exit.
// Each run gets a fresh preference store in a private temporary folder, so every race is the same race.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"

namespace tr {
namespace {

bench::ChildRun RunGame(const std::vector<std::string>& extraArgs) {
  static const std::filesystem::path scratch = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("tumblerun-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
  }();
  const std::filesystem::path prefs = scratch / "prefs.sqlite";
  std::error_code ignored;
  std::filesystem::remove(prefs, ignored);
  std::vector<std::string> args{TR_TUMBLERUN_EXE, "--headless", "--prefs", prefs.string()};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  return bench::RunMeasured(args);
}

// game_time of the first JSON result line, or a negative number.
double GameTime(const std::string& output) {
  const auto brace = output.find('{');
  if (brace == std::string::npos) return -1.0;
  const auto json = nlohmann::json::parse(output.substr(brace, output.find('\n', brace) - brace), nullptr, false);
  if (json.is_discarded() || !json.contains("game_time")) return -1.0;
  return json["game_time"].get<double>();
}

void BM_WholeRace(benchmark::State& state) {
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  double peak = 0.0;
  for (auto _ : state) {
    const bench::ChildRun run = RunGame({"--autoplay", "--scene", "1", "--seed", "1", "--json"});
    const double gameTime = GameTime(run.output);
    if (!run.ok || gameTime <= 0.0) {
      state.SkipWithError("tumblerun did not finish the race");
      return;
    }
    state.SetIterationTime(run.wallSeconds);
    gameSeconds += gameTime;
    wallSeconds += run.wallSeconds;
    peak = std::max(peak, run.peakRssMb);
  }
  state.counters["realtime_factor"] = gameSeconds / wallSeconds;
  state.counters["game_seconds"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["peak_rss_mb"] = peak;
}
BENCHMARK(BM_WholeRace)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->DisplayAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

void BM_StartToExit(benchmark::State& state) {
  for (auto _ : state) {
    const bench::ChildRun run = RunGame({"--frames", "1"});
    if (!run.ok) {
      state.SkipWithError("tumblerun --headless --frames 1 failed");
      return;
    }
    state.SetIterationTime(run.wallSeconds);
  }
}
BENCHMARK(BM_StartToExit)
    ->UseManualTime()
    ->Iterations(10)
    ->Repetitions(5)
    ->DisplayAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tr

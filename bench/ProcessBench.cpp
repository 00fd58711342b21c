// The game as a player's machine runs it: the tumblerun executable started as a separate process.
//   BM_WholeRace:     `tumblerun --headless --autoplay --scene 1 --seed 1 --json`, from process start to exit,
//                     with game seconds per wall second (the race's own game_time) and peak resident memory;
//                     the record of checked templates warm (made by a run before the timed ones), as a
//                     player's second start finds it.
//   BM_WholeRaceCold: the same with no record (removed before each run): a first start after an install or
//                     a change of the assets.
//   BM_StartToExit:   `tumblerun --headless --frames 1`, process start to exit, the record warm.
//   BM_WholeRaceInstructions: the warm race under callgrind (when valgrind is installed): instructions of the
//                     whole process and of its frames (`Engine::RunFrame`), which do not move on a busy machine.
// Each run gets a fresh preference store in a private temporary folder, so every race is the same race.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"

namespace tr {
namespace {

const std::filesystem::path& Scratch() {
  static const std::filesystem::path scratch = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("tumblerun-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
  }();
  return scratch;
}

enum class Record { kWarm, kNone };

// The game's own arguments for one run: a fresh store, and the record of checked templates in the scratch
// folder (warm) or removed first.
std::vector<std::string> GameArgs(Record record, const std::vector<std::string>& extraArgs) {
  const std::filesystem::path prefs = Scratch() / "prefs.sqlite";
  const std::filesystem::path cache = Scratch() / "cache";
  std::error_code ignored;
  std::filesystem::remove(prefs, ignored);
  if (record == Record::kNone) std::filesystem::remove_all(cache, ignored);
  std::vector<std::string> args{TR_TUMBLERUN_EXE, "--headless",  "--prefs",
                                prefs.string(),   "--cache-dir", cache.string()};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  return args;
}

bench::ChildRun RunGame(Record record, const std::vector<std::string>& extraArgs) {
  return bench::RunMeasured(GameArgs(record, extraArgs));
}

const std::vector<std::string> kRace{"--autoplay", "--scene", "1", "--seed", "1", "--json"};

// game_time of the first JSON result line, or a negative number.
double GameTime(const std::string& output) {
  const auto brace = output.find('{');
  if (brace == std::string::npos) return -1.0;
  const auto json = nlohmann::json::parse(output.substr(brace, output.find('\n', brace) - brace), nullptr, false);
  if (json.is_discarded() || !json.contains("game_time")) return -1.0;
  return json["game_time"].get<double>();
}

void WholeRace(benchmark::State& state, Record record) {
  if (record == Record::kWarm) RunGame(record, kRace);  // writes the record the timed runs find
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  double peak = 0.0;
  for (auto _ : state) {
    const bench::ChildRun run = RunGame(record, kRace);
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

void BM_WholeRace(benchmark::State& state) { WholeRace(state, Record::kWarm); }
BENCHMARK(BM_WholeRace)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->DisplayAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

void BM_WholeRaceCold(benchmark::State& state) { WholeRace(state, Record::kNone); }
BENCHMARK(BM_WholeRaceCold)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->DisplayAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

void BM_StartToExit(benchmark::State& state) {
  RunGame(Record::kWarm, {"--frames", "1"});
  for (auto _ : state) {
    const bench::ChildRun run = RunGame(Record::kWarm, {"--frames", "1"});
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

// Instructions callgrind counted ("Collected : N" in its log), or a negative number.
double Callgrind(const std::vector<std::string>& valgrindOptions, const std::vector<std::string>& game) {
  const std::filesystem::path log = Scratch() / "callgrind.log";
  std::vector<std::string> args{"valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
                                "--log-file=" + log.string()};
  args.insert(args.end(), valgrindOptions.begin(), valgrindOptions.end());
  args.insert(args.end(), game.begin(), game.end());
  std::string command;
  for (const std::string& a : args) command += "'" + a + "' ";  // the paths are ours: no quote in them
  if (std::system((command + ">/dev/null 2>&1").c_str()) != 0) return -1.0;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find("Collected : ");
    if (at != std::string::npos) return std::stod(line.substr(at + 12));
  }
  return -1.0;
}

void BM_WholeRaceInstructions(benchmark::State& state) {
  if (std::system("valgrind --version >/dev/null 2>&1") != 0) {
    state.SkipWithError("valgrind is not installed");
    return;
  }
  RunGame(Record::kWarm, kRace);
  double total = 0.0;
  double frames = 0.0;
  for (auto _ : state) {
    total = Callgrind({}, GameArgs(Record::kWarm, kRace));
    frames = Callgrind({"--toggle-collect=tr::Engine::RunFrame*"}, GameArgs(Record::kWarm, kRace));
    if (total <= 0.0 || frames <= 0.0) {
      state.SkipWithError("the race under callgrind failed");
      return;
    }
    state.SetIterationTime(1.0);
  }
  state.counters["minstr"] = total / 1e6;
  state.counters["frames_minstr"] = frames / 1e6;
  state.counters["start_minstr"] = (total - frames) / 1e6;
}
BENCHMARK(BM_WholeRaceInstructions)->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tr

// The game as a player's machine runs it: the tumblerun executable started as a separate process.
//   BM_WholeRace:   `tumblerun --headless --autoplay --scene 1 --seed 1 --json`, from process start to exit,
//                   with game seconds per wall second (the race's own game_time) and peak resident memory.
//   BM_StartToExit: `tumblerun --headless --frames 1`, process start to exit.
// Each run gets a fresh preference store in a private temporary folder, so every race is the same race.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace tr {
namespace {

struct ProcessRun {
  bool ok = false;
  double wallSeconds = 0.0;
  double peakRssMb = 0.0;
  std::string output;  // standard output
};

std::filesystem::path ScratchDir() {
  const auto dir = std::filesystem::temp_directory_path() / ("tumblerun-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

ProcessRun RunGame(const std::vector<std::string>& extraArgs) {
  static const std::filesystem::path scratch = ScratchDir();
  const std::filesystem::path prefs = scratch / "prefs.sqlite";
  std::error_code ignored;
  std::filesystem::remove(prefs, ignored);

  std::vector<std::string> args{TR_TUMBLERUN_EXE, "--headless", "--prefs", prefs.string()};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  ProcessRun run;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    return run;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    run.output.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  run.wallSeconds = std::chrono::duration<double>(end - start).count();
  run.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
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
    const ProcessRun run = RunGame({"--autoplay", "--scene", "1", "--seed", "1", "--json"});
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
BENCHMARK(BM_WholeRace)->UseManualTime()->Iterations(3)->Repetitions(5)->DisplayAggregatesOnly()->Unit(benchmark::kMillisecond);

void BM_StartToExit(benchmark::State& state) {
  for (auto _ : state) {
    const ProcessRun run = RunGame({"--frames", "1"});
    if (!run.ok) {
      state.SkipWithError("tumblerun --headless --frames 1 failed");
      return;
    }
    state.SetIterationTime(run.wallSeconds);
  }
}
BENCHMARK(BM_StartToExit)->UseManualTime()->Iterations(10)->Repetitions(5)->DisplayAggregatesOnly()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tr

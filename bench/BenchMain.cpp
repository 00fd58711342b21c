// tumblerun_bench: every benchmark of the game, then the results table with the targets.
//   tumblerun_bench [--results-dir DIR] [Google Benchmark flags]
// With --results-dir it writes DIR/results.md and DIR/results.json; it always prints the table last.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>

#include "ChildProcess.h"
#include "ResultsTable.h"

namespace {

// Shows runs as the console reporter does and keeps each benchmark's median (or its only run).
class MedianCollector final : public benchmark::ConsoleReporter {
 public:
  // May run several times for one benchmark; results are keyed by name, and a stored median
  // outranks plain runs whichever comes first.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // Other aggregates, such as the mean, would overwrite the median under the same key. Plain
      // runs pass, since a benchmark with a single repetition has no aggregates.
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      std::string key = run.run_name.function_name;
      // BM_BonusFrame with Arg(200) becomes BM_BonusFrame/200, without the iteration and
      // repetition suffixes that the console name carries.
      if (!run.run_name.args.empty()) key += "/" + run.run_name.args;
      if (!median && medianSeen_.count(key) != 0) continue;
      tr::bench::Median m;
      // The adjusted time is per iteration in the run's own unit, and the multiplier is units per
      // second: 2500 us / 1e6 gives 0.0025 s.
      m.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      for (const auto& [name, counter] : run.counters) m.counters[name] = counter.value;
      medians_[key] = m;
      if (median) medianSeen_[key] = true;
    }
  }
  const std::map<std::string, tr::bench::Median>& medians() const { return medians_; }

 private:
  std::map<std::string, tr::bench::Median> medians_;
  std::map<std::string, bool> medianSeen_;
};

std::string MachineDescription() {
  std::ifstream cpu("/proc/cpuinfo");
  std::string line;
  std::string model = "unknown CPU";
  while (std::getline(cpu, line)) {
    if (line.rfind("model name", 0) == 0) {
      const auto colon = line.find(':');
      if (colon != std::string::npos) model = line.substr(colon + 2);
      break;
    }
  }
  std::string text = model + ", " + std::to_string(std::thread::hardware_concurrency()) + " logical CPUs";
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  // If this call fails, the text simply ends after the logical CPU count.
  if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
    const int usable = CPU_COUNT(&allowed);
    text += usable == 1 ? ", the benchmarks pinned to one" : ", the benchmarks free to use " + std::to_string(usable);
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before Google Benchmark reads the arguments, which would reject the flag.
  // RunMeasured puts it right after the program path, so only argv[1] is checked.
  if (argc > 1 && std::strcmp(argv[1], tr::bench::kMeasureChildFlag) == 0)
    return tr::bench::MeasureChildMain(argc, argv);
  std::string resultsDir;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    // A trailing --results-dir with no folder is passed on to Google Benchmark, which does not
    // know it, so the program exits with status 1.
    if (std::strcmp(argv[i], "--results-dir") == 0 && i + 1 < argc) {
      resultsDir = argv[++i];
    } else {
      args.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

  MedianCollector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();

  const auto results = tr::bench::Evaluate(collector.medians());
  const std::string machine = MachineDescription();
  // Printed before the files are opened, so an unwritable folder does not cost the table.
  tr::bench::PrintTable(std::cout, results);
  if (!resultsDir.empty()) {
    std::ofstream md(resultsDir + "/results.md");
    tr::bench::WriteMarkdown(md, results, machine);
    std::ofstream json(resultsDir + "/results.json");
    tr::bench::WriteJson(json, results, machine);
    if (!md || !json) {
      std::cerr << "tumblerun_bench: cannot write the results into " << resultsDir << "\n";
      return 1;
    }
  }
  return 0;
}

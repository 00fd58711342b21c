// ChildProcess: runs a program as a child process and reports its wall time, exit status, standard output
// and peak resident memory.
// The peak comes from a small go-between: a process started straight from a large one (the benchmark
// program) would inherit that one's memory high-water mark. The benchmark program runs itself in
// "--measure-child" mode as the go-between, which starts the program and reports the child's own peak.
#pragma once

#include <string>
#include <vector>

namespace tr::bench {

struct ChildRun {
  bool ok = false;           // started, and exited with status 0
  double wallSeconds = 0.0;  // from its start to its exit
  double peakRssMb = 0.0;    // the program's own peak resident set, MiB
  std::string output;        // its standard output
};

// Runs `args` (args[0] is the program's path) through the go-between.
ChildRun RunMeasured(const std::vector<std::string>& args);

// The go-between's side, called from main: `argv` = {"--measure-child", report file, program, args...}.
// Returns the program's exit status.
int MeasureChildMain(int argc, char** argv);
constexpr const char* kMeasureChildFlag = "--measure-child";

}  // namespace tr::bench

/*
 * Measures a program through two nested processes. RunMeasured starts this executable again as a
 * go-between, with its output on a pipe; MeasureChildMain, running there, starts the real program,
 * waits for it and writes peak memory and time to a report file. The output travels through the
 * pipe, the measurements through the file, and the exit status through the go-between's own.
 */
#include "ChildProcess.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace tr::bench {

namespace {

// Starts argv with its standard output going to `outFd` (or inherited when negative); returns its pid or -1.
pid_t Start(std::vector<char*>& argv, int outFd, int closeFd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (outFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, outFd);
  }
  if (closeFd >= 0) posix_spawn_file_actions_addclose(&actions, closeFd);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed ? -1 : pid;
}

// The pointers borrow the strings' buffers, so args must outlive the result and stay unchanged;
// posix_spawn needs the closing null.
std::vector<char*> Pointers(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

ChildRun RunMeasured(const std::vector<std::string>& args) {
  static const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  const std::filesystem::path report =
      std::filesystem::temp_directory_path() / ("tumblerun-bench-rss-" + std::to_string(getpid()));
  std::vector<std::string> full{self.string(), kMeasureChildFlag, report.string()};
  full.insert(full.end(), args.begin(), args.end());
  std::vector<char*> argv = Pointers(full);

  ChildRun run;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return run;
  const pid_t pid = Start(argv, pipeFds[1], pipeFds[0]);
  // The parent must drop its own write end, or the read loop below would never see end of file.
  close(pipeFds[1]);
  if (pid < 0) {
    close(pipeFds[0]);
    return run;
  }
  char buffer[4096];
  // Drained before waiting: a child blocked on a full pipe would never exit, and waitpid would
  // hang.
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    run.output.append(buffer, static_cast<std::size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  std::ifstream in(report);
  long kib = 0;
  double seconds = 0.0;
  // The report exists even when the program failed, so time and memory are filled in while ok
  // stays false. 204800 KiB becomes 200 MiB.
  if (in >> kib >> seconds) {
    run.peakRssMb = static_cast<double>(kib) / 1024.0;
    run.wallSeconds = seconds;
  } else {
    run.ok = false;
  }
  std::error_code ignored;
  std::filesystem::remove(report, ignored);
  return run;
}

int MeasureChildMain(int argc, char** argv) {
  // Needs argv[2] as the report file and argv[3] as the program to start.
  if (argc < 4) return 127;
  std::vector<std::string> args(argv + 3, argv + argc);
  std::vector<char*> childArgv = Pointers(args);
  // Timed here, so the go-between's own start does not count.
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = Start(childArgv, -1, -1);
  if (pid < 0) return 127;
  int status = 0;
  // wait4 returns the usage of this one child.
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::ofstream(argv[2]) << usage.ru_maxrss << " " << seconds << "\n";  // KiB on Linux, s
  // Death by a signal has no exit status; 128 stands for it and makes RunMeasured report failure.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

}  // namespace tr::bench

// TumblerunProcess: runs the built tumblerun executable with arguments, as a player's shell would, and keeps
// what it printed; and a scratch folder per test.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tr::testing {

struct ProcessResult {
  int exitCode = -1;  // -1: it did not exit normally
  std::string out;    // stdout
  std::string err;    // stderr
};

// Runs tumblerun with `args` (each passed as one argument) in `workDir`.
ProcessResult RunTumblerun(const std::vector<std::string>& args, const std::filesystem::path& workDir);

// The lines of `text` that are result lines: JSON objects, or text lines starting with "race " / "bonus ".
std::vector<std::string> ResultLines(const std::string& text);

// A fresh, empty folder for one test, removed again when it goes out of scope.
class ScratchFolder {
 public:
  ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder();
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string ReadText(const std::filesystem::path& file);
void WriteText(const std::filesystem::path& file, const std::string& text);

}  // namespace tr::testing

/*
 * Runs the game through the shell with its output sent to two files in the working folder, then
 * reads them back once the process has ended. The file helpers also serve tests that edit
 * recordings or assets between runs.
 */
#include "TumblerunProcess.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tr::testing {

namespace fs = std::filesystem;

namespace {

// Inside single quotes the shell takes everything literally except a single quote, so each one
// closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

ProcessResult RunTumblerun(const std::vector<std::string>& args, const fs::path& workDir) {
  const fs::path out = workDir / ".stdout";
  const fs::path err = workDir / ".stderr";
  std::string command = "cd " + ShellQuote(workDir.string()) + " && " + ShellQuote(TR_TUMBLERUN_EXE);
  for (const std::string& a : args) command += " " + ShellQuote(a);
  command += " >" + ShellQuote(out.string()) + " 2>" + ShellQuote(err.string()) + " </dev/null";
  const int status = std::system(command.c_str());
  ProcessResult r;
  // system() returns a wait status, not the exit code; on Linux exit 2 arrives as 512.
  if (status != -1 && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  r.out = ReadText(out);
  r.err = ReadText(err);
  return r;
}

std::vector<std::string> ResultLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("{") || line.starts_with("race ") || line.starts_with("bonus ")) lines.push_back(line);
  }
  return lines;
}

ScratchFolder::ScratchFolder() {
  std::string pattern = (fs::temp_directory_path() / "tumblerun-app-tests-XXXXXX").string();
  // mkdtemp replaces the X's in place, so afterwards `pattern` holds the real folder name.
  if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a scratch folder at " << pattern;
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

}  // namespace tr::testing

// tumblerun-level: the level tool (place-events, check, preview). `tumblerun-level --help` lists them.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/LevelTool.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::weakly_canonical(std::filesystem::absolute(argv[0], ec), ec);
  return tr::RunLevelTool(args, std::cout, std::cerr, self.parent_path().string());
}

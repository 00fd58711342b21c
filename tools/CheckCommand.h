// `tumblerun-level check`: validates scene files (the loader, then SceneChecker), plays each level's matches
// with the bot (MatchSampler) and prints their figures (LevelStats). Exit status 1 on a data problem or a
// match that does not end; each problem is one line "file: object: field: message".
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tr {

struct CheckOptions {
  std::vector<std::string> scenes;    // scene files, found in their assets folder's build list
  int runs = 10;                      // matches per level; 0 checks the data only
  std::uint64_t seed = 1;             // match i plays with seed + i
  double timeLimit = 600.0;           // game s from the scene load before a match counts as not ending
  std::optional<std::string> assets;  // the assets folder, else the one holding each file's scenes/ folder
  bool verbose = false;               // print each match's result line too
  bool json = false;                  // the figures as one JSON object per level instead of the table
};

int RunCheck(const CheckOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tr

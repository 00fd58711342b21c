// `tumblerun-level check`: validates scene files (everything the loader reports, and what SceneChecker
// adds), then plays each level's matches headless with the bot (MatchSampler) and prints a table of their
// figures (LevelStats). Each data problem is one line "file: object: field: message" on `out`.
// Exit status 0, or 1 when a scene has a data problem or a match does not end.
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
};

int RunCheck(const CheckOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tr

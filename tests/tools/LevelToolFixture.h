// LevelToolFixture: a scratch assets folder for the level tool's tests — the game's own assets with the
// fixture scenes of tests/data/tools/ added to scenes/ and to the build list — and a way to run the tool's
// command line in-process with its output captured.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tr {

class LevelToolFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Copies the game's assets and the named fixture scenes, which are added to the end of the game's build
  // list in the order given (the game's own scenes keep their indices, so its level loaders stay valid).
  void MakeAssets(const std::vector<std::string>& fixtures);
  // The build index of a fixture scene added by MakeAssets.
  int BuildIndexOf(const std::string& fixture) const;
  // The path of a scene file in the scratch assets folder.
  std::string Scene(const std::string& name) const { return (assets_ / "scenes" / name).string(); }
  const std::filesystem::path& assets() const { return assets_; }

  // Runs `tumblerun-level args...`; returns the exit status and keeps the output in out_ and err_.
  int Tool(const std::vector<std::string>& args);
  // The lines of out_ that report data problems (they name a file of the scratch folder).
  std::vector<std::string> ProblemLines() const;

  static std::string ReadFile(const std::string& path);
  static void WriteFile(const std::string& path, const std::string& text);
  static nlohmann::ordered_json ReadJson(const std::string& path);
  static void WriteJson(const std::string& path, const nlohmann::ordered_json& value);

  std::string out_;
  std::string err_;

 private:
  std::filesystem::path root_;
  std::filesystem::path assets_;
  std::vector<std::string> buildList_;
};

}  // namespace tr

// The command line as a player types it: values out of range are refused with the range that holds, a
// wrong assets folder is named in one line, and a headless run always ends.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TumblerunProcess.h"

namespace tr::testing {
namespace {

namespace fs = std::filesystem;

// Counts newline characters, not pieces of text: "a\nb" gives 1, and a last line without its
// newline is not counted.
std::size_t LineCount(const std::string& text) {
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

TEST(CommandLine, ValuesOutOfRangeAreRefusedWithTheValidRange) {
  ScratchFolder dir;
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // The cases below keep only pointers into these three strings, so the strings must outlive the
  // table.
  const std::string seeds = "from 0 to 18446744073709551615";
  const std::string frames = "from 0 to 1000000000";
  const std::string seconds = "above 0 and at most 1000000";
  // Most rows sit just past an end of a range. 18446744073709551616 is one more than 64 bits hold,
  // so a parser that wrapped would take it for seed 0. 18446744073709551615 is a valid seed but
  // far too many frames, and "nan" needs a refusal of its own because it compares false with both
  // ends.
  const std::vector<Case> cases = {
      {{"--seed", "-1"}, seeds.c_str()},
      {{"--seed", "18446744073709551616"}, seeds.c_str()},
      {{"--seed", "99999999999999999999"}, seeds.c_str()},
      {{"--seed", "1e3"}, seeds.c_str()},
      {{"--frames", "-1"}, frames.c_str()},
      {{"--frames", "18446744073709551615"}, frames.c_str()},
      {{"--frames", "99999999999999999999"}, frames.c_str()},
      {{"--time-limit", "nan"}, seconds.c_str()},
      {{"--time-limit", "inf"}, seconds.c_str()},
      {{"--time-limit", "0"}, seconds.c_str()},
      {{"--time-limit", "-5"}, seconds.c_str()},
      {{"--matches", "0"}, "from 1 to 1000000"},
      {{"--scene", "-1"}, "no scene with build index -1; the list numbers scenes 0 to 8"},
      {{"--scene", "9"}, "no scene with build index 9; the list numbers scenes 0 to 8"},
  };
  for (const Case& c : cases) {
    // The shared arguments are the same for each case and the pair under test comes last, so a
    // refusal can be traced to that pair.
    std::vector<std::string> args{"--headless", "--autoplay", "--prefs", "p.sqlite"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const ProcessResult r = RunTumblerun(args, dir.path());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_TRUE(ResultLines(r.out).empty()) << "nothing is played: " << r.out;
  }
}

TEST(CommandLine, AWrongAssetsFolderIsNamedInOneLine) {
  ScratchFolder dir;
  WriteText(dir / "a_file", "not a folder");
  fs::create_directories(dir / "empty");
  struct Case {
    const char* folder;
    const char* says;
  };
  // One case for each way to fail: "missing" is never created, "a_file" exists but is a file, and
  // "empty" is a folder without the scene list.
  for (const Case& c : {Case{"missing", "no such folder"}, Case{"a_file", "not a folder"},
                        Case{"empty", "scenes/build.json is missing"}}) {
    SCOPED_TRACE(c.folder);
    const ProcessResult r = RunTumblerun({"--headless", "--assets", c.folder, "--prefs", "p.sqlite"}, dir.path());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find(std::string("assets folder \"") + c.folder + "\": " + c.says), std::string::npos) << r.err;
    // Exactly one newline: a second message after the first, or a message without its line end,
    // fails here.
    EXPECT_EQ(LineCount(r.err), 1u) << r.err;
  }
}

TEST(CommandLine, HelpListsTheControls) {
  ScratchFolder dir;
  const ProcessResult r = RunTumblerun({"--help"}, dir.path());
  EXPECT_EQ(r.exitCode, 0);
  for (const char* control : {"left mouse button", "space key", "Escape", "F3"}) {
    EXPECT_NE(r.out.find(control), std::string::npos) << control << " is not in:\n" << r.out;
  }
}

// A scene in which no match ever ends, played by the bot: the time limit ends the run.
TEST(CommandLine, AHeadlessSceneWithoutAMatchEndsAtTheTimeLimit) {
  // Builds a small assets folder of its own: the real ads.json, a build list of one scene, and
  // that scene with no objects, so nothing in it can start or end a match.
  ScratchFolder dir;
  fs::create_directories(dir / "assets" / "config");
  fs::create_directories(dir / "assets" / "scenes");
  fs::copy_file(fs::path(TR_ASSETS_DIR) / "config" / "ads.json", dir / "assets" / "config" / "ads.json");
  WriteText(dir / "assets" / "scenes" / "build.json", R"({"scenes": ["scenes/empty.json"]})");
  WriteText(dir / "assets" / "scenes" / "empty.json", R"({"objects": []})");
  const ProcessResult r = RunTumblerun(
      {"--headless", "--autoplay", "--assets", "assets", "--prefs", "p.sqlite", "--time-limit", "5"}, dir.path());
  // A run stopped by the limit has its own exit code, 3, which sets it apart from the 1 of a
  // failed video start below.
  EXPECT_EQ(r.exitCode, 3) << r.err;
  EXPECT_NE(r.err.find("scene 0: no match ended within the time limit of 5 game seconds"), std::string::npos) << r.err;
}

// Without a display SDL would fall back to its offscreen driver and the game would run, unseen, for ever.
TEST(CommandLine, TheWindowGameWithoutADisplayFailsClearly) {
  ScratchFolder dir;
  // The three variables are removed for this one command only, so the test behaves the same on a
  // desktop. If the game starts after all, timeout ends it after 60 seconds with status 124, and
  // the check for 1 fails instead of the test hanging.
  const std::string command = "cd '" + dir.path().string() +
                              "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + "timeout 60 '" +
                              TR_TUMBLERUN_EXE + "' --prefs p.sqlite > out.txt 2> err.txt";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not an exit code; WEXITSTATUS has a meaning only once
  // WIFEXITED holds.
  ASSERT_TRUE(WIFEXITED(status));
  const std::string err = ReadText(dir / "err.txt");
  EXPECT_EQ(WEXITSTATUS(status), 1) << err;
  EXPECT_NE(err.find("cannot start SDL video (is there a display?)"), std::string::npos) << err;
}

}  // namespace
}  // namespace tr::testing

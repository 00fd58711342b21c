// Whole sessions through the built game: record with --record, play back with --replay, compare what was printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TumblerunProcess.h"
#include "app/BuildId.h"

namespace tr {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::ReadText;
using testing::ResultLines;
using testing::RunTumblerun;
using testing::ScratchFolder;
using testing::WriteText;

// Reads a recording as one JSON value per line, so element 0 is the header and the last element is
// the end line when the session was closed properly. A line that is not JSON makes parse throw,
// which fails the test that called this.
std::vector<nlohmann::json> JsonLines(const fs::path& file) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(ReadText(file));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
  }
  return lines;
}

std::string Describe(const ProcessResult& r) { return "exit " + std::to_string(r.exitCode) + "\nstderr:\n" + r.err; }

// Three runs share one scratch folder: the recording, a replay on a different store, and a replay
// of a copy with its build changed. Result lines are compared as text, so a replay must match the
// recorded race character for character.
TEST(ReplaySession, AutoplayRaceReplaysToTheSameResultLine) {
  ScratchFolder dir;
  // Saved progress of the recording player, which the recording carries to whoever replays it.
  const ProcessResult named =
      RunTumblerun({"--prefs", "p.sqlite", "prefs", "set", "playerName", "--text", "Ana"}, dir.path());
  // The recording below reads the name from this same p.sqlite, so a failed write here would only
  // show up later as a wrong player.
  ASSERT_EQ(named.exitCode, 0) << Describe(named);

  const ProcessResult recorded = RunTumblerun({"--headless", "--autoplay", "--scene", "1", "--seed", "7", "--json",
                                               "--prefs", "p.sqlite", "--record", "race.jsonl"},
                                              dir.path());
  ASSERT_EQ(recorded.exitCode, 0) << Describe(recorded);
  const std::vector<std::string> results = ResultLines(recorded.out);
  // Checked with ASSERT because results[0] is read next. An empty vector there would be undefined
  // behaviour, not a failed expectation.
  ASSERT_EQ(results.size(), 1u) << recorded.out;
  EXPECT_NE(results[0].find("\"player\":\"Ana\""), std::string::npos) << results[0];

  const std::vector<nlohmann::json> lines = JsonLines(dir / "race.jsonl");
  ASSERT_GE(lines.size(), 3u);
  // A reference into `lines`, used again further down to find the build text, so `lines` has to
  // stay alive and unchanged until then.
  const nlohmann::json& header = lines.front();
  // The replay below is given neither --seed nor --scene, so these header values are what has to
  // bring the same race back.
  EXPECT_EQ(header["seed"], 7);
  EXPECT_EQ(header["scene"], 1);
  EXPECT_EQ(header["build"], BuildId());
  EXPECT_EQ(header["prefs"]["playerName"], "Ana");
  int downs = 0;
  int ups = 0;
  // Skips the header at index 0 and the end line at the back: with four lines, only 1 and 2 are
  // looked at. Writing i + 1 < size rather than i < size - 1 keeps the unsigned arithmetic from
  // wrapping on an empty vector.
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    // Has to come before the read below: operator[] on a const JSON object needs the key to exist.
    ASSERT_TRUE(lines[i].contains("touch")) << lines[i].dump() << ": a race without --matches presses no buttons";
    (lines[i]["touch"].get<bool>() ? downs : ups) += 1;
  }
  EXPECT_GT(downs, 0);
  EXPECT_GT(ups, 0);
  // value() falls back to false when the key is absent, so a recording that ends on a touch fails
  // here with its last line printed instead of throwing.
  EXPECT_EQ(lines.back().value("end", false), true) << lines.back().dump();

  // Played back on another store, which stays untouched: the recorded progress is used in memory.
  const ProcessResult replayed =
      RunTumblerun({"--headless", "--json", "--replay", "race.jsonl", "--prefs", "other.sqlite"}, dir.path());
  ASSERT_EQ(replayed.exitCode, 0) << Describe(replayed);
  EXPECT_EQ(ResultLines(replayed.out), results);
  EXPECT_FALSE(fs::exists(dir / "other.sqlite"));
  EXPECT_EQ(replayed.err.find("warning"), std::string::npos) << replayed.err;

  // A recording from another build is played all the same, with a warning.
  std::string text = ReadText(dir / "race.jsonl");
  // dump() writes the value with its quotes and escapes, so the search text has the form it has in
  // the file. If the recorder put a space after the colon, the ASSERT below would stop the test
  // before replace() got npos and threw.
  const std::string build = "\"build\":" + header["build"].dump();
  ASSERT_NE(text.find(build), std::string::npos);
  text.replace(text.find(build), build.size(), "\"build\":\"0.0.1+elsewhere\"");
  WriteText(dir / "elsewhere.jsonl", text);
  const ProcessResult foreign = RunTumblerun({"--headless", "--json", "--replay", "elsewhere.jsonl"}, dir.path());
  ASSERT_EQ(foreign.exitCode, 0) << Describe(foreign);
  EXPECT_NE(foreign.err.find("recorded by build 0.0.1+elsewhere"), std::string::npos) << foreign.err;
  EXPECT_EQ(ResultLines(foreign.out), results);
}

// Records two matches started from the menu and replays them without --matches or --seed, so both
// result lines have to come out of the file alone. A second replay with the button lines removed
// shows that those lines drive the menu.
TEST(ReplaySession, MatchesFromTheMenuReplayTheirButtonPresses) {
  ScratchFolder dir;
  const ProcessResult recorded = RunTumblerun(
      {"--headless", "--autoplay", "--matches", "2", "--seed", "2", "--prefs", "p.sqlite", "--record", "menu.jsonl"},
      dir.path());
  ASSERT_EQ(recorded.exitCode, 0) << Describe(recorded);
  const std::vector<std::string> results = ResultLines(recorded.out);
  ASSERT_EQ(results.size(), 2u) << recorded.out;

  const std::string recording = ReadText(dir / "menu.jsonl");
  EXPECT_NE(recording.find("\"button\":\"Menu Interface/Start Button\""), std::string::npos);
  // Matches only the tail of the path, up to its closing quote, so the button may sit under any
  // parent.
  EXPECT_NE(recording.find("Next Button\""), std::string::npos);

  const ProcessResult replayed = RunTumblerun({"--headless", "--replay", "menu.jsonl"}, dir.path());
  ASSERT_EQ(replayed.exitCode, 0) << Describe(replayed);
  EXPECT_EQ(ResultLines(replayed.out), results);

  // Without its button lines the replay never leaves the menu: the presses come from the file, not the app.
  std::istringstream in(recording);
  std::string withoutButtons;
  for (std::string line; std::getline(in, line);) {
    // Drops whole lines and keeps the order of the rest, so the remaining steps still never go
    // backwards and the file stays a valid recording.
    if (line.find("\"button\"") == std::string::npos) withoutButtons += line + "\n";
  }
  WriteText(dir / "no-buttons.jsonl", withoutButtons);
  const ProcessResult stuck = RunTumblerun({"--headless", "--replay", "no-buttons.jsonl"}, dir.path());
  // A replay that reaches no result still ends with status 0; only the missing result lines tell
  // it from a finished one.
  EXPECT_EQ(stuck.exitCode, 0) << Describe(stuck);
  EXPECT_TRUE(ResultLines(stuck.out).empty()) << stuck.out;
}

// A session as the window records it (measured frames, so no frame numbers to follow), cut off by a crash
// before its end line: the name typed in the menu, the start button, and a player who never touches the screen.
TEST(ReplaySession, WindowSessionReplaysHeadlessByStep) {
  ScratchFolder dir;
  WriteText(dir / "window.jsonl",
            R"({"seed":2,"build":"0.0.1+window","scene":0,"matches":0,"headless":false,"prefs":{}}
{"step":20,"field":"Menu Interface/Name Field","text":"Zoë"}
{"step":40,"button":"Menu Interface/Start Button"}
)");
  // Without an end line it plays on for the time limit after its last input.
  const ProcessResult replayed =
      RunTumblerun({"--headless", "--json", "--time-limit", "80", "--replay", "window.jsonl"}, dir.path());
  ASSERT_EQ(replayed.exitCode, 0) << Describe(replayed);
  const std::vector<std::string> results = ResultLines(replayed.out);
  ASSERT_EQ(results.size(), 1u) << replayed.out;
  // Parsing works only because --json was passed; without it the result would be a text line.
  const nlohmann::json race = nlohmann::json::parse(results[0]);
  EXPECT_EQ(race["player"], "Zoë");
  EXPECT_EQ(race["result"], "lost") << "a player who never runs finishes last";
}

// The screen is held from step 170 to 260, and the end line at step 400 stops the replay 140 steps
// later. That is too early for a result, and stopping there counts as success, not as an error.
TEST(ReplaySession, WindowSessionEndsWhereItsRecordingEnds) {
  ScratchFolder dir;
  WriteText(dir / "short.jsonl",
            R"({"seed":1,"build":"0.0.1+window","scene":1,"matches":0,"headless":false}
{"step":170,"touch":true}
{"step":260,"touch":false}
{"step":400,"end":true}
)");
  const ProcessResult replayed = RunTumblerun({"--headless", "--replay", "short.jsonl"}, dir.path());
  EXPECT_EQ(replayed.exitCode, 0) << Describe(replayed);
  EXPECT_TRUE(ResultLines(replayed.out).empty()) << "the session was closed mid-race\n" << replayed.out;
}

TEST(ReplaySession, BadFilesStopWithStatus2AndSayWhy) {
  ScratchFolder dir;
  WriteText(dir / "garbage.jsonl", "this is not a recording\n");
  WriteText(dir / "backwards.jsonl",
            "{\"seed\":1,\"build\":\"x\",\"scene\":1}\n{\"step\":9,\"touch\":true}\n"
            "{\"step\":3,\"touch\":false}\n");
  WriteText(dir / "noseed.jsonl", "{\"build\":\"x\",\"scene\":1}\n");
  struct Case {
    std::vector<std::string> args;
    std::string message;  // part of what stderr must say
  };
  const std::vector<Case> cases = {
      {{"--replay", "missing.jsonl"}, "missing.jsonl: cannot be read"},
      {{"--replay", "garbage.jsonl"}, "garbage.jsonl:1: not a JSON object"},
      {{"--replay", "backwards.jsonl"}, "backwards.jsonl:3: \"step\" 3 is before"},
      {{"--replay", "noseed.jsonl"}, "noseed.jsonl:1: \"seed\" is missing"},
      {{"--autoplay", "--record", "no/such/folder/r.jsonl"}, "cannot record: no/such/folder/r.jsonl"},
  };
  // Uses EXPECT throughout, so one failing case does not hide the ones after it. Neither
  // missing.jsonl nor no/such/folder is created in the scratch folder, which is what makes the
  // first and last cases fail.
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless", "--scene", "1", "--prefs", "p.sqlite"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessResult r = RunTumblerun(args, dir.path());
    EXPECT_EQ(r.exitCode, 2) << c.message << "\n" << Describe(r);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // No result line may appear: the run has to stop before it reports a race.
    EXPECT_TRUE(ResultLines(r.out).empty()) << r.out;
  }
}

}  // namespace
}  // namespace tr

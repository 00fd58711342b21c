/*
 * Runs the level tool's check command on a scratch copy of a small race level and reads what it
 * prints. Some tests leave the level sound and look for exit status 0, an empty list of problem
 * lines and the right figures; others break the level's JSON, the build list or the time limit and
 * look for status 1 with the matching lines. MakeAssets comes first in each test, because the
 * scene files and the build indices both come from it. Output is read from out_, which holds the
 * last Tool call only.
 */
#include <gtest/gtest.h>

#include <functional>

#include "LevelToolFixture.h"

namespace tr {
namespace {

using Json = nlohmann::ordered_json;
using LevelCheck = LevelToolFixture;

// Looks through the top-level objects only and returns the first match by reference, so an edit
// made through the result lands in the scene itself.
Json& Named(Json& scene, const std::string& name) {
  for (Json& o : scene["objects"]) {
    // An object without a name counts as having an empty one, so it is passed over and does not
    // throw.
    if (o.value("name", "") == name) return o;
  }
  ADD_FAILURE() << "the fixture has no object " << name;
  // Static, so that the reference outlives the call; the planted edit then goes into this dummy
  // and the failure above is what the test reports.
  static Json none;
  return none;
}

TEST_F(LevelCheck, AGoodLevelPassesWithTwoMatches) {
  MakeAssets({"short_race.json"});
  EXPECT_EQ(Tool({"check", Scene("short_race.json"), "--runs", "2", "--verbose"}), 0) << out_;
  EXPECT_TRUE(ProblemLines().empty()) << out_;
  // The index is looked up because the fixture sits after the game's own scenes, so its number
  // moves when a scene is added to the game.
  const std::string scene = "race scene=" + std::to_string(BuildIndexOf("short_race.json")) + " result=";
  EXPECT_NE(out_.find("seed=1 " + scene), std::string::npos) << out_;
  EXPECT_NE(out_.find("seed=2 " + scene), std::string::npos) << out_;
  // The level's row: both matches ended.
  const std::size_t row = out_.find("scenes/short_race.json ");
  ASSERT_NE(row, std::string::npos) << out_;
  // Cut from the file name to the end of the line, so that the figures below must stand in this
  // level's row and not elsewhere in the output.
  const std::string line = out_.substr(row, out_.find('\n', row) - row);
  // The spaces matter: the file name itself contains "race", but not as a word on its own.
  EXPECT_NE(line.find(" race "), std::string::npos) << line;
  EXPECT_NE(line.find("100%"), std::string::npos) << line;
}

TEST_F(LevelCheck, JsonPrintsOneObjectPerLevelInPlaceOfTheTable) {
  MakeAssets({"short_race.json"});
  EXPECT_EQ(Tool({"check", Scene("short_race.json"), "--runs", "1", "--json"}), 0) << out_;
  // The text of a table heading, so its absence shows that no table was printed.
  EXPECT_EQ(out_.find("falls/runner"), std::string::npos) << "no table";
  // Fixes the layout too: "scene" is the first key and there is no space after the colon.
  const std::size_t at = out_.find("{\"scene\":\"scenes/short_race.json\"");
  ASSERT_NE(at, std::string::npos) << out_;
  // Only the text up to the line's end is parsed; other output may follow it.
  const Json row = Json::parse(out_.substr(at, out_.find('\n', at) - at));
  EXPECT_EQ(row["type"], "race");
  EXPECT_EQ(row["runs"], 1);
  EXPECT_DOUBLE_EQ(row["finished"].get<double>(), 100.0);
  EXPECT_TRUE(row.contains("hidden")) << "the occlusion figures have their keys";
}

// One case of the table below. The size of lines is also the exact number of problem lines
// allowed, so a fault that sets off an extra message fails its case.
struct Planted {
  const char* name;
  std::function<void(Json&)> plant;
  std::vector<std::string> lines;  // one expected part of each line the checker prints
};

// One planted fault at a time in a level that passes: each comes out as its own line naming the file,
// and the check fails.
TEST_F(LevelCheck, EachPlantedProblemIsOneLine) {
  MakeAssets({"short_race.json"});
  const std::string file = Scene("short_race.json");
  const Json good = ReadJson(file);
  // The build index of a race level, used below as a range that is wrong for bonus levels.
  const std::string self = std::to_string(BuildIndexOf("short_race.json"));
  const std::vector<Planted> cases = {
      {"an event without its trigger",
       [](Json& s) { Named(s, "Event Path")["components"][1]["pathEvents"][1].erase("eventTrigger"); },
       {"field \"PathEvents.pathEvents[1].eventTrigger\": the event has no trigger object"}},
      {"a trigger away from its distance",
       [](Json& s) {
         Named(s, "Event Path")["children"][1]["position"] = Json::array({0, 0, 14});
       },
       {"is not at distance 15 on the event path"}},
      {"a dangling reference",
       [](Json& s) { Named(s, "Event Path")["components"][1]["pathEvents"][0]["eventTrigger"] = "@events/Nothing"; },
       {"PathEvents.pathEvents[0].eventTrigger"}},
      {"a misspelt field (the loader's own error)",
       [](Json& s) { Named(s, "Spikes 1")["set"]["Spikes.atackTime"] = 2; },
       {"Spikes.atackTime"}},
      {"spikes without a beat",
       [](Json& s) { Named(s, "Spikes 1")["set"]["Spikes.attackTime"] = 0; },
       {"object \"Spikes 1\": field \"Spikes.attackTime\": must be at least 0.05 s"}},
      {"spikes with a beat far below a frame (the timer froze the check)",
       [](Json& s) { Named(s, "Spikes 1")["set"]["Spikes.attackTime"] = 1e-30; },
       {"object \"Spikes 1\": field \"Spikes.attackTime\": must be at least 0.05 s"}},
      {"a lane that stops short of the finish",
       [](Json& s) {
         Named(s, "Lane 5")["components"][0]["points"][1] = Json::array({3, 0, 30});
       },
       {"object \"Lane 5\": field \"Path\": the lane never passes through the finish line"}},
      {"a second path named as the event path",
       [](Json& s) { Named(s, "Lane 5")["name"] = "Event Path"; },
       {"2 paths are named \"Event Path\""}},
      {"too few lanes",
       [](Json& s) {
         // Switched off, not removed: the expected count of 2 shows that inactive lanes are not
         // counted among the five.
         for (const char* lane : {"Lane 3", "Lane 4", "Lane 5"}) Named(s, lane)["active"] = false;
       },
       {"2 lane(s)"}},
      {"no camera for an angle in use",
       [](Json& s) { Named(s, "Top")["name"] = "Overhead"; },
       {"no virtual camera named \"Top\""}},
      {"a camera left out of the director's list",
       [](Json& s) {
         // The camera object stays in the scene and only the list lacks it, unlike the case above,
         // where the name is gone.
         Named(s, "Camera Director")["components"][0]["cameras"] = Json::array({"@back", "@side", "@win"});
       },
       {"the camera \"Top\""}},
      {"a crowd short of spawn points",
       [](Json& s) {
         // Both references lead to real children, so the shortage of points is the only thing to
         // report.
         s["objects"].push_back(Json::parse(R"({"name": "Crowd", "components": [{"type": "BonusCharacterController",
             "characters": 3, "bonusCharacterTemplate": "templates/bonus/crowd_member.json",
             "spawnPoints": ["@p1", "@p2"]}], "children": [{"id": "p1", "name": "P1"}, {"id": "p2", "name": "P2"}]})"));
       },
       {"2 spawn points for 3 characters"}},
      {"loader ranges that hold no level of their kind",
       [&](Json& s) {
         // The race range starts at a real race level and runs on past the end of the build list;
         // the bonus range holds nothing but that race level. Each range gives a line of its own.
         s["objects"].push_back(Json::parse(R"({"name": "Loader", "components": [{"type": "LevelLoader",
             "raceScenes": {"first": )" + self +
                                            ", \"last\": 999}, \"bonusScenes\": {\"first\": " + self +
                                            ", \"last\": " + self + "}}]}"));
       },
       {"LevelLoader.raceScenes\": build index",
        "LevelLoader.bonusScenes\": build index " + self + " (scenes/short_race.json) is not a bonus level"}},
      {"loader ranges upside down",
       [](Json& s) {
         // The bonus range is in order here, but its one index is the menu, so the two ranges fail
         // for different reasons.
         s["objects"].push_back(Json::parse(R"({"name": "Loader", "components": [{"type": "LevelLoader",
             "raceScenes": {"first": 2, "last": 1}, "bonusScenes": {"first": 0, "last": 0}}]})"));
       },
       {"LevelLoader.raceScenes\": first (2) is above last (1)",
        "LevelLoader.bonusScenes\": build index 0 (scenes/menu.json) is no level"}},
  };
  for (const Planted& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh copy, so faults do not pile up from one case to the next.
    Json scene = good;
    c.plant(scene);
    // Written over the listed scene, since a file under a new name would add a line about the
    // build list.
    WriteJson(file, scene);
    // With no matches to play, the status depends on the level's data alone.
    EXPECT_EQ(Tool({"check", file, "--runs", "0"}), 1) << out_;
    const std::vector<std::string> lines = ProblemLines();
    EXPECT_EQ(lines.size(), c.lines.size()) << out_;
    for (const std::string& expected : c.lines) {
      const bool found = std::any_of(lines.begin(), lines.end(),
                                     [&](const std::string& l) { return l.find(expected) != std::string::npos; });
      EXPECT_TRUE(found) << "expected a line with: " << expected << "\n" << out_;
    }
    // ProblemLines accepts a line about any scene; this holds each one to the file under test.
    for (const std::string& l : lines) EXPECT_EQ(l.rfind("scenes/short_race.json: ", 0), 0u) << l;
  }
}

// The level itself is sound, so status 1 comes from the match cut off by the limit. It is reported
// twice: on a line with its seed and in a closing count.
TEST_F(LevelCheck, AMatchThatDoesNotEndFailsTheCheck) {
  MakeAssets({"short_race.json"});
  // Two seconds of game time is still the countdown.
  EXPECT_EQ(Tool({"check", Scene("short_race.json"), "--runs", "1", "--time-limit", "2"}), 1);
  EXPECT_NE(out_.find("scenes/short_race.json: the match with seed 1 did not end within 2 s"), std::string::npos)
      << out_;
  EXPECT_NE(out_.find("1 match(es) that did not end"), std::string::npos) << out_;
}

TEST_F(LevelCheck, ASceneOutsideTheBuildListIsAProblem) {
  MakeAssets({"short_race.json"});
  // The same bytes as the listed level, so being absent from the build list is the only
  // difference.
  WriteFile(Scene("stray.json"), ReadFile(Scene("short_race.json")));
  EXPECT_EQ(Tool({"check", Scene("stray.json"), Scene("build.json"), Scene("menu.json"), "--runs", "1"}), 1);
  // The remarks on the build list and on a scene without a match are not problems, and
  // ProblemLines drops them; the stray scene's line is what remains.
  const std::vector<std::string> lines = ProblemLines();
  ASSERT_EQ(lines.size(), 1u) << out_;
  EXPECT_NE(lines[0].find("scenes/stray.json is not in the build list"), std::string::npos) << lines[0];
  EXPECT_NE(out_.find("scenes/menu.json: no match controller"), std::string::npos) << out_;
}

}  // namespace
}  // namespace tr

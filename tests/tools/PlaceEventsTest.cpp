/*
 * Runs the level tool's place-events command on scenes in a scratch folder and checks the files it
 * rewrites. The tests follow an event from having no trigger, through the pass that creates one,
 * to the pass that moves it to its distance on the path. They also hold the tool to changing
 * nothing else: a second run must leave the same bytes, and a file it cannot read or load must
 * stay as it was. Tests that compare bytes use ReadFile, the others parse the JSON.
 */
#include <gtest/gtest.h>

#include "LevelToolFixture.h"

namespace tr {
namespace {

using Json = nlohmann::ordered_json;
using LevelPlaceEvents = LevelToolFixture;

// unplaced_events.json: an event path 20 units long along +X, and three events — at 4 with a trigger that
// stands at the origin, at 10 with no trigger, at 25 (past the end) with a null trigger. An object of the
// file already has the id the second trigger would get.

Json Vec(double x, double y, double z) { return Json::array({x, y, z}); }

TEST_F(LevelPlaceEvents, OnePassCreatesMissingTriggersTheNextPlacesThem) {
  MakeAssets({"unplaced_events.json"});
  const std::string file = Scene("unplaced_events.json");
  ASSERT_EQ(Tool({"place-events", file, "--passes", "1"}), 0) << err_;
  Json doc = ReadJson(file);
  // These two references point into doc and must not be used once doc is read again further down.
  const Json& events = doc["objects"][1]["components"][1]["pathEvents"];
  const Json& children = doc["objects"][1]["children"];
  EXPECT_EQ(events[0]["eventTrigger"], "@events/Event 1") << "an existing reference stays";
  // The number is the event's place counted from 1. "events-trigger-2" is already taken in the
  // file, so a further "-2" is added; the third event's id is free and stays plain.
  EXPECT_EQ(events[1]["eventTrigger"], "@events-trigger-2-2") << "ids are unique in the file";
  EXPECT_EQ(events[2]["eventTrigger"], "@events-trigger-3");
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0]["position"], Vec(4, 0, 0)) << "the existing trigger is placed at once";
  // The path runs along +X, and a turn of 90 degrees about Y takes +Z to +X.
  EXPECT_EQ(children[0]["rotation"], Vec(0, 90, 0)) << "facing along the path";
  EXPECT_EQ(children[1]["template"], "templates/track/event_trigger.json");
  EXPECT_EQ(children[1]["id"], "events-trigger-2-2");
  EXPECT_FALSE(children[1].contains("position")) << "a new trigger keeps its template's placement until the next pass";
  EXPECT_EQ(children[1]["set"]["EventTrigger.cameraAngle"], "Side");
  EXPECT_EQ(children[2]["set"]["EventTrigger.cameraAngle"], "Win");

  // The same command again: the triggers now exist, so this pass has only to place them.
  ASSERT_EQ(Tool({"place-events", file, "--passes", "1"}), 0) << err_;
  doc = ReadJson(file);
  // Taken anew, because the assignment above replaced the tree that children referred to.
  const Json& placed = doc["objects"][1]["children"];
  ASSERT_EQ(placed.size(), 3u) << "nothing is created twice";
  EXPECT_EQ(placed[1]["position"], Vec(10, 0, 0));
  EXPECT_EQ(placed[1]["rotation"], Vec(0, 90, 0));
  EXPECT_EQ(placed[2]["position"], Vec(5, 0, 0)) << "distance 25 on a 20-unit path loops round to 5";
}

TEST_F(LevelPlaceEvents, DefaultPassesFinishTheJobAndASecondRunChangesNoByte) {
  MakeAssets({"unplaced_events.json"});
  const std::string file = Scene("unplaced_events.json");
  const std::string authored = ReadFile(file);
  ASSERT_EQ(Tool({"place-events", file}), 0) << err_;
  // Two, not three: the first event already has a trigger, which is moved but not created.
  EXPECT_NE(out_.find("2 trigger(s) created"), std::string::npos) << out_;
  const std::string placed = ReadFile(file);
  const Json doc = Json::parse(placed);
  EXPECT_EQ(doc["objects"][1]["children"][2]["position"], Vec(5, 0, 0));
  // What the tool did not change is as the author wrote it, one-line arrays and all.
  EXPECT_NE(placed.find("\"points\": [[0, 0, 0], [20, 0, 0]],"), std::string::npos);
  // All the tool's edits come at or after the event list, so the text before it must match the
  // original byte for byte.
  EXPECT_EQ(placed.substr(0, authored.find("\"pathEvents\"")), authored.substr(0, authored.find("\"pathEvents\"")));

  ASSERT_EQ(Tool({"place-events", file}), 0) << err_;
  EXPECT_NE(out_.find("file unchanged"), std::string::npos) << out_;
  // Compares the bytes as well as the message, so a rewrite that yields equal JSON in another
  // layout would fail.
  EXPECT_EQ(ReadFile(file), placed);
}

TEST_F(LevelPlaceEvents, FixesWhatTheCheckerFindsInALevel) {
  MakeAssets({"short_race.json"});
  const std::string file = Scene("short_race.json");
  Json scene = ReadJson(file);
  // Plants two faults: the second event loses its trigger reference, and the first trigger is
  // moved off its place on the path.
  for (Json& o : scene["objects"]) {
    if (o["name"] != "Event Path") continue;
    o["components"][1]["pathEvents"][1].erase("eventTrigger");
    o["children"][0]["position"] = Vec(0.5, 0, 3);
  }
  WriteJson(file, scene);
  // The check must see both faults first; otherwise the pass after the repair would prove nothing.
  ASSERT_EQ(Tool({"check", file, "--runs", "0"}), 1);
  EXPECT_EQ(ProblemLines().size(), 2u) << out_;

  // With the default number of passes, one run both creates the missing trigger and puts the two
  // in place.
  ASSERT_EQ(Tool({"place-events", file}), 0) << err_;
  EXPECT_EQ(Tool({"check", file, "--runs", "0"}), 0) << out_;
}

// The shipped scenes are what authors run the tool on: after one run (which may place what was not
// placed yet), a second leaves each file exactly as it is.
TEST_F(LevelPlaceEvents, ShippedScenesAreStable) {
  // No fixtures, so the build list holds just the game's own scenes.
  MakeAssets({});
  const Json list = ReadJson(Scene("build.json"));
  // With an empty list the loop below would pass without testing a single file.
  ASSERT_FALSE(list["scenes"].empty());
  for (const Json& entry : list["scenes"]) {
    const std::string file = (assets() / entry.get<std::string>()).string();
    SCOPED_TRACE(file);
    ASSERT_EQ(Tool({"place-events", file}), 0) << err_;
    // The text to compare with is taken after the first run, as that run may rightly change the
    // file.
    const std::string once = ReadFile(file);
    // Parsing with exceptions off gives a discarded value for bad JSON, so the failure is reported
    // under this scene's trace.
    EXPECT_FALSE(Json::parse(once, nullptr, false).is_discarded());
    ASSERT_EQ(Tool({"place-events", file}), 0) << err_;
    EXPECT_EQ(ReadFile(file), once);
  }
}

TEST_F(LevelPlaceEvents, BadFilesAreReportedAndLeftAlone) {
  MakeAssets({});
  struct Case {
    const char* name;
    const char* text;
    const char* says;
  };
  // The cases go one step deeper each time: text that does not parse, JSON of the wrong shape, a
  // component that is not known, and a reference that leads nowhere.
  const Case cases[] = {
      {"not JSON", "{\"objects\": [", "not valid JSON"},
      {"no object list", "{\"things\": []}", "objects"},
      {"an unknown component", R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})",
       "unknown component type"},
      {"a dangling reference",
       R"({"objects": [{"id": "e", "name": "Event Path", "components": [{"type": "Path", "points": [[0,0,0],[0,0,9]]},
           {"type": "PathEvents", "path": "@nowhere"}]}]})",
       "@nowhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Scene("bad.json");
    WriteFile(file, c.text);
    // Status 1 stands for bad data in a file that was read; the calls after the loop get 2, for a
    // command line that cannot be carried out.
    EXPECT_EQ(Tool({"place-events", file}), 1);
    EXPECT_NE(err_.find("bad.json"), std::string::npos) << err_;
    EXPECT_NE(err_.find(c.says), std::string::npos) << err_;
    EXPECT_EQ(ReadFile(file), c.text);
  }
  EXPECT_EQ(Tool({"place-events", Scene("missing.json")}), 2) << "a file that is not there is a usage error";
  // The scene is one of the game's own, so the pass count of 0 is what is refused.
  EXPECT_EQ(Tool({"place-events", Scene("menu.json"), "--passes", "0"}), 2);
}

}  // namespace
}  // namespace tr

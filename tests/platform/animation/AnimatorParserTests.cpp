/*
 * Checks how controller JSON becomes an asset, and the exact text of the error when it can't. One
 * valid document serves both sides: the first test reads its parsed form field by field, and a
 * table of cases damages a fresh copy in one place each and compares the whole message. The
 * remaining tests cover fallbacks for omitted fields, malformed text, a file that can't be opened
 * and a round trip through disk. Because the cases address the document by position, reordering
 * its entries changes what they break and the paths they expect.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/animation/AnimatorControllerAsset.h"
#include "platform/animation/AnimatorParameterId.h"

namespace tr {
namespace {

using nlohmann::json;

// A small but complete controller; each error case breaks one thing in it.
json RunnerDocument() {
  // Several details here are there to be checked. The events of Run and of Jump are written latest
  // first, so that sorting shows. Hips is animated by two clips, so that bone names must be
  // shared. Jump leaves out "loop" and so stops at its end, which the exit time and mixed blend
  // cases rely on. The second layer has no default state.
  return R"({
    "parameters": [
      {"name": "Speed", "type": "float", "default": 0.5},
      {"name": "Lane", "type": "int", "default": 2},
      {"name": "Grounded", "type": "bool", "default": true},
      {"name": "Jump", "type": "trigger"}
    ],
    "clips": [
      {"name": "Idle", "length": 2, "loop": true,
       "tracks": {"Hips": {"position": [{"time": 0, "value": [0, 1, 0]}]}}},
      {"name": "Run", "length": 0.8, "loop": true,
       "tracks": {"Hips": {"position": [{"time": 0, "value": [0, 1, 0]}, {"time": 0.5, "value": [0, 1.1, 0]}]},
                  "LeftLeg": {"rotation": [{"time": 0, "value": [30, 0, 0]}, {"time": 0.5, "value": [-30, 0, 0]}]}},
       "events": [{"time": 0.75, "function": "Footstep", "int": 1},
                  {"time": 0.25, "function": "Footstep", "int": 0}]},
      {"name": "Jump", "length": 0.6,
       "events": [{"time": 1, "function": "Landed"}, {"time": 0, "function": "Sound", "string": "jump"}]}
    ],
    "layers": [
      {"name": "Base", "defaultState": "Move",
       "states": [
         {"name": "Move", "blend": {"parameter": "Speed",
                                    "clips": [{"clip": "Idle", "threshold": 0}, {"clip": "Run", "threshold": 1}]},
          "transitions": [{"to": "Jump", "conditions": [{"parameter": "Jump", "mode": "If"}], "duration": 0.1}]},
         {"name": "Jump", "clip": "Jump", "speed": 1.5,
          "transitions": [{"to": "Move", "exitTime": 1, "duration": 0.2,
                           "conditions": [{"parameter": "Grounded", "mode": "If"}]}]}
       ],
       "anyState": [{"to": "Jump", "conditions": [{"parameter": "Lane", "mode": "Equals", "threshold": 7}],
                     "canTransitionToSelf": true}]},
      {"name": "Wave", "weight": 0.5,
       "states": [{"name": "Wave", "clip": "Idle", "speedParameter": "Speed"}]}
    ]
  })"_json;
}

TEST(AnimatorControllerParser, ReadsAWholeController) {
  const AnimatorControllerParseResult result = AnimatorControllerAsset::Parse(RunnerDocument(), "runner.anim.json");
  ASSERT_TRUE(result) << result.error;
  // Refers into result, which therefore has to stay alive for the rest of the test.
  const AnimatorControllerAsset& asset = *result.asset;
  EXPECT_EQ(asset.fileName, "runner.anim.json");

  ASSERT_EQ(asset.parameters.size(), 4u);
  EXPECT_EQ(asset.parameters[0].defaultFloat, 0.5f);
  EXPECT_EQ(asset.parameters[1].defaultInt, 2);
  EXPECT_TRUE(asset.parameters[2].defaultBool);
  EXPECT_EQ(asset.parameters[3].type, AnimatorParameterType::Trigger);
  // The hash stored by the parser must equal the one AnimatorParameterId computes from the same
  // name, since code that looks parameters up by id depends on the two agreeing.
  EXPECT_EQ(asset.parameters[3].hash, AnimatorParameterId("Jump").hash);

  // Events are kept in time order whatever order they were written in, and numbered across the asset.
  const AnimationClip& run = asset.clips[static_cast<std::size_t>(asset.FindClip("Run"))];
  // The size is asserted before indexing, because reading past the end of a vector is undefined
  // and could take down the whole test program.
  ASSERT_EQ(run.events.size(), 2u);
  EXPECT_EQ(run.events[0].time, 0.25f);
  // Argument 0 belongs to the footstep written second, so this shows that an event's argument
  // moves with it when the events are sorted.
  EXPECT_EQ(std::get<int>(run.events[0].argument), 0);
  EXPECT_EQ(asset.eventCount, 4);
  const AnimationClip& jump = asset.clips[static_cast<std::size_t>(asset.FindClip("Jump"))];
  EXPECT_EQ(jump.events[0].function, "Sound");
  EXPECT_EQ(std::get<std::string>(jump.events[0].argument), "jump");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(jump.events[1].argument));
  // Numbers run on from clip to clip after sorting: Idle has no events, Run takes 0 and 1, Jump
  // takes 2 for Sound and 3 for Landed. Numbering in written order would have given Landed 2.
  EXPECT_EQ(jump.events[1].index, 3);

  // Hips appears in Idle and in Run but counts once; LeftLeg is the other bone.
  EXPECT_EQ(asset.boneNames.size(), 2u);
  EXPECT_GE(asset.FindBone("LeftLeg"), 0);

  ASSERT_EQ(asset.layers.size(), 2u);
  const AnimatorLayer& base = asset.layers[0];
  EXPECT_EQ(base.defaultState, base.FindState("Move"));
  const AnimatorState& move = base.states[0];
  // A state that plays a blend has no single clip, which is marked by -1; its clips are in the
  // blend list instead.
  EXPECT_EQ(move.clip, -1);
  ASSERT_EQ(move.blend.size(), 2u);
  // Looping is not written on the state. It comes from what the state plays: Idle and Run both
  // loop, so Move does, while Jump's clip makes its state stop.
  EXPECT_TRUE(move.loop);
  const AnimatorState& jumpState = base.states[1];
  EXPECT_FALSE(jumpState.loop);
  EXPECT_EQ(jumpState.speed, 1.5f);
  const AnimatorTransition& back = jumpState.transitions[0];
  EXPECT_TRUE(back.hasExitTime);
  EXPECT_EQ(back.exitTime, 1.0f);
  // The JSON library holds 0.2 as a double; narrowed to float it is the same value as the literal
  // 0.2f, so an exact comparison works.
  EXPECT_EQ(back.duration, 0.2f);
  EXPECT_EQ(base.anyStateTransitions[0].conditions[0].intThreshold, 7);
  EXPECT_TRUE(base.anyStateTransitions[0].canTransitionToSelf);
  EXPECT_EQ(asset.layers[1].weight, 0.5f);
  // References by name are resolved to indices: Speed is the first parameter, hence 0.
  EXPECT_EQ(asset.layers[1].states[0].speedParameter, 0);
}

TEST(AnimatorControllerParser, UnnamedLayersAndDefaultStatesFallBackToPosition) {
  // The smallest useful controller: "parameters" is left out altogether, and neither the layer
  // name nor the default state is given. The layer is then named by its index, counted from 0, and
  // starts in its first state.
  const auto result = AnimatorControllerAsset::Parse(R"({
    "clips": [{"name": "A", "length": 1}],
    "layers": [{"states": [{"name": "First", "clip": "A"}, {"name": "Second", "clip": "A"}]}]
  })"_json,
                                                     "min.anim.json");
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.asset->layers[0].name, "Layer 0");
  EXPECT_EQ(result.asset->layers[0].defaultState, 0);
}

struct ErrorCase {
  const char* what;
  // Edits the document in place, so it has to be given a copy that no other case uses.
  std::function<void(json&)> breakIt;
  const char* message;  // the whole message after "runner.anim.json: "
};

// On a document that can be changed, the JSON library's operator[] adds what it doesn't find: an
// unknown key gives a null member, and an index past the end lengthens the array. State must
// therefore be 0 (Move) or 1 (Jump), or a case would test an entry it had just created.
json& Layer0State(json& doc, std::size_t state) { return doc["layers"][0]["states"][state]; }
json& MoveToJump(json& doc) { return Layer0State(doc, 0)["transitions"][0]; }

TEST(AnimatorControllerParser, BadDataNamesFileFieldAndFix) {
  // Each message starts with the path to the field, with indices from 0 and bone names in quoted
  // brackets. A case should leave the rest of the document valid; with a second fault in it, the
  // message could come from the wrong one.
  const ErrorCase cases[] = {
      {"root not an object", [](json& d) { d = json::array(); }, "expected an object { ... }, found []"},
      {"no layers", [](json& d) { d.erase("layers"); }, "layers: missing; this field is required"},
      {"empty layers", [](json& d) { d["layers"] = json::array(); }, "layers: needs at least one layer"},
      {"misspelt top-level field", [](json& d) { d["clip"] = json::array(); },
       "clip: unknown field; expected one of: parameters, clips, layers"},
      {"parameter type", [](json& d) { d["parameters"][0]["type"] = "double"; },
       "parameters[0].type: unknown type \"double\"; expected float, int, bool or trigger"},
      {"parameter declared twice", [](json& d) { d["parameters"][1]["name"] = "Speed"; },
       "parameters[1].name: a parameter named \"Speed\" is already declared"},
      {"trigger default", [](json& d) { d["parameters"][3]["default"] = true; },
       "parameters[3].default: a trigger always starts unset; remove the default"},
      {"int default not whole", [](json& d) { d["parameters"][1]["default"] = 1.5; },
       "parameters[1].default: expected a whole number, found 1.5"},
      {"float default as text", [](json& d) { d["parameters"][0]["default"] = "fast"; },
       "parameters[0].default: expected a number, found \"fast\""},
      {"clip length zero", [](json& d) { d["clips"][0]["length"] = 0; },
       "clips[0].length: must be at least 0.01 seconds"},
      {"clip length far below a frame", [](json& d) { d["clips"][0]["length"] = 1e-30; },
       "clips[0].length: must be at least 0.01 seconds"},
      {"clip length missing", [](json& d) { d["clips"][2].erase("length"); },
       "clips[2].length: missing; this field is required"},
      {"key times out of order", [](json& d) { d["clips"][1]["tracks"]["Hips"]["position"][1]["time"] = 0; },
       "clips[1].tracks[\"Hips\"].position[1].time: must come after the previous key's time; key times increase"},
      {"key time past the end", [](json& d) { d["clips"][1]["tracks"]["LeftLeg"]["rotation"][1]["time"] = 1.2; },
       "clips[1].tracks[\"LeftLeg\"].rotation[1].time: must be a normalised time from 0 to 1"},
      {"rotation with two angles",
       [](json& d) {
         // The library reads a braced list as an object only when each element is a pair that
         // begins with a string. Two plain numbers therefore become the array [1,2], as the
         // message shows it.
         d["clips"][1]["tracks"]["LeftLeg"]["rotation"][0]["value"] = {1, 2};
       },
       "clips[1].tracks[\"LeftLeg\"].rotation[0].value: expected three numbers [x, y, z], found [1,2]"},
      {"misspelt track channel", [](json& d) { d["clips"][0]["tracks"]["Hips"]["rotations"] = json::array(); },
       "clips[0].tracks[\"Hips\"].rotations: unknown field; expected one of: position, rotation"},
      {"event time past the end", [](json& d) { d["clips"][1]["events"][0]["time"] = 1.5; },
       "clips[1].events[0].time: must be a normalised time from 0 to 1"},
      {"event with two arguments", [](json& d) { d["clips"][1]["events"][0]["float"] = 2.0; },
       "clips[1].events[0]: an event takes at most one argument: \"int\", \"float\" or \"string\""},
      {"event without function", [](json& d) { d["clips"][2]["events"][0].erase("function"); },
       "clips[2].events[0].function: missing; this field is required"},
      {"unknown default state", [](json& d) { d["layers"][0]["defaultState"] = "Walk"; },
       "layers[0].defaultState: unknown state \"Walk\""},
      {"layer weight above 1", [](json& d) { d["layers"][1]["weight"] = 2; }, "layers[1].weight: must be from 0 to 1"},
      {"state name twice", [](json& d) { Layer0State(d, 1)["name"] = "Move"; },
       "layers[0].states[1].name: a state named \"Move\" is already in this layer"},
      {"state with clip and blend", [](json& d) { Layer0State(d, 0)["clip"] = "Run"; },
       "layers[0].states[0]: a state plays a \"clip\" or a \"blend\", not both"},
      {"state with nothing to play", [](json& d) { Layer0State(d, 1).erase("clip"); },
       "layers[0].states[1]: a state needs a \"clip\" or a \"blend\" to play"},
      {"unknown clip", [](json& d) { Layer0State(d, 1)["clip"] = "Hop"; },
       "layers[0].states[1].clip: unknown clip \"Hop\""},
      {"negative speed", [](json& d) { Layer0State(d, 1)["speed"] = -1; },
       "layers[0].states[1].speed: must be from 0 to 100"},
      {"blend on a bool", [](json& d) { Layer0State(d, 0)["blend"]["parameter"] = "Grounded"; },
       "layers[0].states[0].blend.parameter: \"Grounded\" is a bool parameter; a blend needs a float parameter"},
      {"blend thresholds not increasing", [](json& d) { Layer0State(d, 0)["blend"]["clips"][1]["threshold"] = 0; },
       "layers[0].states[0].blend.clips[1].threshold: must be above the previous clip's threshold; thresholds "
       "increase"},
      {"blend mixes looping and not", [](json& d) { Layer0State(d, 0)["blend"]["clips"][1]["clip"] = "Jump"; },
       "layers[0].states[0].blend.clips[1].clip: \"Jump\" does not loop but the clips before it do; the clips of "
       "one blend must agree"},
      {"transition to unknown state", [](json& d) { MoveToJump(d)["to"] = "Fly"; },
       "layers[0].states[0].transitions[0].to: unknown state \"Fly\" in layer \"Base\""},
      {"transition that always fires", [](json& d) { MoveToJump(d).erase("conditions"); },
       "layers[0].states[0].transitions[0]: would fire on every update; give it conditions or an exitTime"},
      {"condition on unknown parameter", [](json& d) { MoveToJump(d)["conditions"][0]["parameter"] = "Jump Id"; },
       "layers[0].states[0].transitions[0].conditions[0].parameter: unknown parameter \"Jump Id\""},
      {"unknown mode", [](json& d) { MoveToJump(d)["conditions"][0]["mode"] = "IsSet"; },
       "layers[0].states[0].transitions[0].conditions[0].mode: unknown mode \"IsSet\"; expected If, IfNot, "
       "Greater, Less, Equals or NotEqual"},
      {"Greater on a trigger",
       [](json& d) {
         // Pairs that begin with strings make an object, which replaces the whole condition. The
         // threshold comes along with Greater so that the parameter's type is the only thing left
         // to complain about.
         MoveToJump(d)["conditions"][0] = {{"parameter", "Jump"}, {"mode", "Greater"}, {"threshold", 1}};
       },
       "layers[0].states[0].transitions[0].conditions[0].mode: \"Jump\" is a trigger parameter; it takes If or IfNot"},
      {"Equals on a float",
       [](json& d) {
         MoveToJump(d)["conditions"][0] = {{"parameter", "Speed"}, {"mode", "Equals"}, {"threshold", 1}};
       },
       "layers[0].states[0].transitions[0].conditions[0].mode: \"Speed\" is a float parameter; it takes Greater or "
       "Less"},
      {"If on an int", [](json& d) { MoveToJump(d)["conditions"][0]["parameter"] = "Lane"; },
       "layers[0].states[0].transitions[0].conditions[0].mode: \"Lane\" is an int parameter; it takes Greater, Less, "
       "Equals or NotEqual"},
      {"comparison without threshold",
       [](json& d) {
         // Less is allowed on the float Speed, so the missing threshold is the only fault.
         // Changing just the mode of the old condition would have left it on the trigger Jump,
         // which is a different error.
         MoveToJump(d)["conditions"][0] = {{"parameter", "Speed"}, {"mode", "Less"}};
       },
       "layers[0].states[0].transitions[0].conditions[0].threshold: missing; Less compares with a threshold"},
      {"threshold on If", [](json& d) { MoveToJump(d)["conditions"][0]["threshold"] = 1; },
       "layers[0].states[0].transitions[0].conditions[0].threshold: If and IfNot take no threshold"},
      {"int threshold not whole", [](json& d) { d["layers"][0]["anyState"][0]["conditions"][0]["threshold"] = 7.5; },
       "layers[0].anyState[0].conditions[0].threshold: expected a whole number, found 7.5"},
      {"exit time past the end of a clip that stops",
       [](json& d) { Layer0State(d, 1)["transitions"][0]["exitTime"] = 1.5; },
       "layers[0].states[1].transitions[0].exitTime: \"Jump\" does not loop, so its time stops at 1"},
      {"negative fade", [](json& d) { MoveToJump(d)["duration"] = -0.1; },
       "layers[0].states[0].transitions[0].duration: must be 0 seconds or more"},
      {"self-restart outside any-state", [](json& d) { MoveToJump(d)["canTransitionToSelf"] = true; },
       "layers[0].states[0].transitions[0].canTransitionToSelf: unknown field; expected one of: to, conditions, "
       "exitTime, duration, offset"},
      {"speed parameter not a float", [](json& d) { d["layers"][1]["states"][0]["speedParameter"] = "Lane"; },
       "layers[1].states[0].speedParameter: needs a float parameter"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case; otherwise the damage would add up and later cases would report an
    // earlier fault.
    json doc = RunnerDocument();
    c.breakIt(doc);
    const AnimatorControllerParseResult result = AnimatorControllerAsset::Parse(doc, "runner.anim.json");
    EXPECT_FALSE(result);
    // Compares the full text, so a change of wording in the parser needs the same change in the
    // table. The check doesn't stop the test, so one run shows every case that differs.
    EXPECT_EQ(result.error, std::string("runner.anim.json: ") + c.message);
  }
}

TEST(AnimatorControllerParser, SyntaxErrorsGiveTheirPosition) {
  // The third line is four spaces, a brace in column 5 and the stray comma in column 6, where a
  // member name or closing brace was due. Searching backwards from position 0 can match only at
  // the start, so this tests the prefix and leaves the rest of the message open.
  const auto result = AnimatorControllerAsset::ParseText("{\n  \"layers\": [\n    {,\n", "broken.anim.json");
  EXPECT_FALSE(result);
  EXPECT_EQ(result.error.rfind("broken.anim.json: parse error at line 3, column 6", 0), 0u) << result.error;
}

TEST(AnimatorControllerParser, MissingFileIsAnErrorNamingIt) {
  // The folder doesn't exist either, yet the message gives the file name alone, without its path.
  const auto result = AnimatorControllerAsset::LoadFile(std::filesystem::path("no-such-dir") / "ghost.anim.json");
  EXPECT_FALSE(result);
  EXPECT_EQ(result.error, "ghost.anim.json: cannot open the file");
}

TEST(AnimatorControllerParser, LoadsAFileFromDisk) {
  const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "disk.anim.json";
  {
    // The inner block closes the stream, which writes out its buffer; without it the loader could
    // find an empty or partial file.
    std::ofstream out(path);
    out << RunnerDocument().dump(2);
  }
  const auto result = AnimatorControllerAsset::LoadFile(path);
  // Removed before the assertion, which leaves the test on failure and would otherwise leave the
  // file behind. The result is already in memory by then.
  std::filesystem::remove(path);
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.asset->fileName, "disk.anim.json");
}

}  // namespace
}  // namespace tr

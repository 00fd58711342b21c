// Broken authored data: every file of tests/data/bad/ (and a few generated at test time, too big or too
// deep to keep in the repository) gives one clear error naming the file and the field, or the fallback
// the game documents for it — never a crash, a hang or a silently different game.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "ReliabilityStage.h"
#include "TempAssets.h"
#include "app/GameSetup.h"
#include "app/ReplayFile.h"
#include "catalogue/CharacterInfo.h"
#include "platform/ads/AdConfig.h"
#include "platform/animation/AnimatorControllerAsset.h"
#include "platform/audio/MixerLoader.h"
#include "platform/audio/SynthParser.h"
#include "platform/audio/SynthRenderer.h"
#include "platform/audio/WavCodec.h"
#include "platform/data/BuildList.h"
#include "platform/data/SceneBuilder.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "runners/CharacterController.h"
#include "runners/CharacterSkin.h"
#include "runners/RandomName.h"

namespace tr {
namespace {

namespace fs = std::filesystem;

// The corpus is read from the source tree. Tests copy what they need into a TempAssets, so the
// originals are not changed.
const fs::path kCorpus = fs::path(TR_SOURCE_DIR) / "tests" / "data" / "bad";

// One broken scene and the error it must give. The scene is copied into the assets as "bad/<file>".
struct BadScene {
  const char* file;     // under tests/data/bad/
  const char* names;    // the file the error names (an asset path)
  const char* field;    // part of the field path the error names; "" when it is about the whole file
  const char* message;  // part of the message
};

// clang-format off
const BadScene kBadScenes[] = {
  {"scenes/truncated.json",              "bad/scenes/truncated.json",          "",                       "not valid JSON (line 2"},
  {"scenes/wrong_types.json",            "bad/scenes/wrong_types.json",        "Spikes.attackTime",      "expected a number"},
  {"scenes/wrong_object_type.json",      "bad/scenes/wrong_object_type.json",  "position",               "expected a list of 3 numbers"},
  {"scenes/unknown_component.json",      "bad/scenes/unknown_component.json",  "components[0]",          "unknown component type \"Teleporter\""},
  {"scenes/unknown_field.json",          "bad/scenes/unknown_field.json",      "Spikes.attackTme",       "unknown field (known: attackTime"},
  {"scenes/missing_template.json",       "bad/scenes/missing_template.json",   "template",               "templates/track/trapdoor.json"},
  {"scenes/dangling_reference.json",     "bad/scenes/dangling_reference.json", "Rotating.rotatingPart",  "@arm"},
  {"scenes/template_contains_itself.json", "bad/templates/nested_self.json",   "template",               "contains itself"},
  {"scenes/template_cycle.json",         "bad/templates/cycle_b.json",         "template",               "contains itself"},
  {"scenes/infinite_number.json",        "bad/scenes/infinite_number.json",    "position[1]",            "finite number"},
  {"scenes/infinite_field.json",         "bad/scenes/infinite_field.json",     "components[0].attackTime", "finite number"},
  {"scenes/nan_text.json",               "bad/scenes/nan_text.json",           "Spikes.attackTime",      "expected a number"},
  {"scenes/negative_count.json",         "bad/scenes/negative_count.json",     "BonusCharacterController.characters", "fewer than 0"},
  {"scenes/attack_time_zero.json",       "bad/scenes/attack_time_zero.json",   "Spikes.attackTime",      "at least 0.05 s"},
  {"scenes/attack_time_zero_set.json",   "bad/scenes/attack_time_zero_set.json", "Spikes.attackTime",    "at least 0.05 s"},
  {"scenes/one_point_path.json",         "bad/scenes/one_point_path.json",     "Path.points",            "at least two anchors; got 1"},
  {"scenes/no_point_path.json",          "bad/scenes/no_point_path.json",      "Path.points",            "at least two anchors; got 0"},
  {"scenes/asset_path_escape.json",      "bad/scenes/asset_path_escape.json",  "RandomName.textFile",    "resources/../../Names.txt"},
  {"scenes/template_path_escape.json",   "bad/scenes/template_path_escape.json", "template",             "../templates/track/spikes.json"},
  // Values only physics or the animation would have noticed, each by playing a different game.
  {"scenes/collider_box_flat.json",      "bad/scenes/collider_box_flat.json",  "BoxCollider.size",       "at least 0.001"},
  {"scenes/collider_sphere_negative.json", "bad/scenes/collider_sphere_negative.json", "SphereCollider.radius", "at least 0.001"},
  {"scenes/collider_capsule_no_height.json", "bad/scenes/collider_capsule_no_height.json", "CapsuleCollider.height", "at least 0.001"},
  {"scenes/animation_missing_child.json", "bad/scenes/animation_missing_child.json", "AnimationController.controller", "animates \"Blades\""},
  {"scenes/race_without_lanes.json",     "bad/scenes/race_without_lanes.json", "GameManager.levelType",  "a race needs a path"},
  {"scenes/enemy_speed_negative.json",   "bad/scenes/enemy_speed_negative.json", "CharacterController.maxSpeed", "from 0 to 100"},
  {"scenes/duplicate_key.json",          "bad/scenes/duplicate_key.json",      "objects[0].components[0].attackTime", "written twice"},
};
// clang-format on

// Corpus files that are not cases of their own: templates the scenes above use, inputs of the other tests.
const char* const kSupportFiles[] = {
    "templates/nested_self.json", "templates/cycle_a.json",      "templates/cycle_b.json",
    "skins/not_an_entry.json",    "skins/type_is_a_number.json", "names/invalid_utf8.txt",
};

// The file must match exactly, while field and message may be any part of the error's text. An
// empty field would be found in every string, so the last condition makes it mean that the error
// has no field at all: "" does not accept an error at "template".
bool Names(const DataError& e, const std::string& file, const std::string& field, const std::string& message) {
  return e.file == file && e.field.find(field) != std::string::npos && e.message.find(message) != std::string::npos &&
         (!field.empty() || e.field.empty());
}

// Loads `assetPath` as the game does (the whole scene first, then the switch) and returns the errors.
DataErrors LoadWithTheGame(const fs::path& assetsRoot, const std::string& assetPath, bool& loaded) {
  // Preferences live in memory, so one load leaves nothing on disk that could affect the next.
  PrefsStore prefs = PrefsStore::InMemory();
  GameSetupOptions options;
  options.assetsDir = assetsRoot.string();
  // Errors from creating the engine are kept apart and not returned. Callers see only what
  // LoadScene reported.
  DataErrors setupErrors;
  DataErrors errors;
  {
    // The inner block destroys the engine, and the scene with it, before the game's statics are
    // reset below.
    std::unique_ptr<Engine> engine = CreateGameEngine(options, prefs, setupErrors);
    loaded = engine->builder().LoadScene(assetPath, errors);
    // A scene that loaded anyway must at least run.
    for (int i = 0; loaded && i < 3; ++i) engine->RunFrame(1.0f / 60.0f);
  }
  // Many loads run in one process, so shared state is reset here to keep one case from leaking
  // into the next.
  ResetGameStatics();
  return errors;
}

void ExpectOneClearError(const fs::path& assetsRoot, const std::string& assetPath, const std::string& file,
                         const std::string& field, const std::string& message) {
  // Starts as true, so the check below passes only if the load really reported failure.
  bool loaded = true;
  const DataErrors errors = LoadWithTheGame(assetsRoot, assetPath, loaded);
  EXPECT_FALSE(loaded) << "a scene with bad data must not load";
  const auto& all = errors.all();
  EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const DataError& e) { return Names(e, file, field, message); }))
      << "expected an error in " << file << " at \"" << field << "\" saying \"" << message << "\"; got:\n"
      << errors.ToString();
  // The error that names the place may come with the one of the asset it refers to, no more.
  EXPECT_LE(errors.size(), 2u) << errors.ToString();
}

TEST(BadData, EveryFileOfTheCorpusIsACaseOrUsedByOne) {
  // The check goes both ways: a corpus file nobody lists fails, and so does a listed file that
  // does not exist.
  std::set<std::string> known;
  for (const BadScene& c : kBadScenes) known.insert(c.file);
  for (const char* f : kSupportFiles) known.insert(f);
  for (const auto& entry : fs::recursive_directory_iterator(kCorpus)) {
    if (!entry.is_regular_file()) continue;
    // The generic form uses forward slashes, which is how the tables spell their paths.
    const std::string rel = fs::relative(entry.path(), kCorpus).generic_string();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // path begins with "fuzz/".
    if (rel.rfind("fuzz/", 0) == 0) continue;  // replayed by FuzzFindingsStayFixed
    EXPECT_TRUE(known.count(rel)) << rel << " is in the corpus but no test uses it";
  }
  for (const std::string& f : known) EXPECT_TRUE(fs::exists(kCorpus / f)) << f << " is missing from the corpus";
}

TEST(BadData, EachBrokenSceneGivesOneErrorNamingFileAndField) {
  test::TempAssets assets;
  // The whole corpus is copied once, because some scenes refer to broken templates that must be
  // present under "bad/" too.
  assets.CopyIn(kCorpus, "bad");
  for (const BadScene& c : kBadScenes) {
    // Adds the scene's name to any failure below, since all cases run through the same
    // expectations.
    SCOPED_TRACE(c.file);
    ExpectOneClearError(assets.root(), std::string("bad/") + c.file, c.names, c.field, c.message);
  }
}

TEST(BadData, JsonNestedAHundredThousandLevelsIsRefusedBeforeParsing) {
  test::TempAssets assets;
  // Opening and closing brackets balance, so the text is well-formed JSON and its depth is the
  // only thing wrong with it.
  const std::string deep = "{\"objects\": [" + std::string(100000, '[') + std::string(100000, ']') + "]}";
  assets.Write("bad/deep.json", deep);
  ExpectOneClearError(assets.root(), "bad/deep.json", "bad/deep.json", "", "nested more than");
  // The same depth inside a template that a scene uses.
  assets.Write("bad/deep_template.json",
               "{\"name\": \"Deep\", \"tag\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
  assets.Write("bad/uses_deep.json", R"({"objects": [{"template": "bad/deep_template.json"}]})");
  // The error must name the template where the nesting is, not the scene that was asked for.
  ExpectOneClearError(assets.root(), "bad/uses_deep.json", "bad/deep_template.json", "", "nested more than");
}

// 21 templates that each use the next one twice would build two million objects (860 MB).
TEST(BadData, TemplatesThatMultiplyStopAtTheBoundOfObjectsAFileMayBuild) {
  test::TempAssets assets;
  // Files bomb_0 to bomb_20 are written. The first 20 each use the next file twice and the last is
  // a leaf, so the number of objects doubles at each level: 2^20 = 1,048,576 leaves and 2^21 - 1 =
  // 2,097,151 objects in all.
  constexpr int kLevels = 21;
  for (int i = 0; i < kLevels; ++i) {
    const std::string next = "bad/bomb_" + std::to_string(i + 1) + ".json";
    assets.Write("bad/bomb_" + std::to_string(i) + ".json",
                 i + 1 == kLevels ? std::string(R"({"name": "Leaf"})")
                                  : R"({"name": "Pair", "children": [{"template": ")" + next + R"("}, {"template": ")" +
                                        next + R"("}]})");
  }
  assets.Write("bad/bomb.json", R"({"objects": [{"template": "bad/bomb_0.json"}]})");
  // The bound is counted for the scene as a whole, so the error names bomb.json and no field. No
  // single template here holds more than three objects of its own.
  ExpectOneClearError(assets.root(), "bad/bomb.json", "bad/bomb.json", "", "more than 50000 objects");
}

TEST(BadData, LayerNumbersOutOfRangeInTheLayerNamesAreLoadErrors) {
  struct Case {
    const char* layers;
    const char* message;
  };
  // The second number is 2^40 + 8. Cut to 32 bits it would become 8, a valid layer, so the range
  // has to be checked on the full value.
  for (const Case& c : {Case{R"({"Default": 0, "Obstacle": 40})", "from 0 to 31, got 40"},
                        Case{R"({"Default": 0, "Obstacle": 1099511627784})", "got 1099511627784"},
                        Case{R"({"Default": 0, "Obstacle": -1})", "got -1"},
                        Case{R"({"Default": 0, "Obstacle": "eight"})", "got \"eight\""}}) {
    SCOPED_TRACE(c.layers);
    test::TempAssets assets;
    assets.Write("config/layers.json", c.layers);
    // The scene asked for is an ordinary race. Only the layer names are broken, and the error must
    // still stop the load and name the layers file.
    ExpectOneClearError(assets.root(), "scenes/race_01.json", "config/layers.json", "Obstacle", c.message);
  }
}

TEST(BadData, ABuildListEntryThatIsNoSceneFileSaysWhatItIs) {
  test::TempAssets assets;
  fs::create_directories(assets / "scenes/a_folder.json");
  // Opening a pipe for reading waits until somebody writes to it, so a loader that did not look at
  // the file type first would hang here.
  ASSERT_EQ(::mkfifo((assets / "scenes/a_pipe.json").c_str(), 0600), 0);
  // The link leads to a real, valid scene, which leaves its place outside the folder as the only
  // reason to refuse it.
  fs::create_symlink(fs::path(TR_ASSETS_DIR) / "scenes/race_01.json", assets / "scenes/outside.json");
  struct Case {
    const char* entry;
    const char* message;
  };
  for (const Case& c :
       {Case{"scenes/a_folder.json", "is a folder, not a file"}, Case{"scenes/a_pipe.json", "is not a regular file"},
        Case{"scenes/outside.json", "leaves the assets folder"}, Case{"scenes/missing.json", "no such asset"}}) {
    SCOPED_TRACE(c.entry);
    // The entry under test comes second, after the menu, which is why the error is expected at
    // scenes[1].
    assets.Write("scenes/build.json", std::string(R"({"scenes": ["scenes/menu.json", ")") + c.entry + "\"]}");
    Assets folder(assets.root());
    DataErrors errors;
    // One bad entry fails the whole list, even though the menu entry before it is fine.
    EXPECT_FALSE(BuildList::Load(folder, errors));
    // Must stop the test if there is no error, because the next line reads the first one.
    ASSERT_EQ(errors.size(), 1u) << errors.ToString();
    EXPECT_TRUE(Names(errors.all()[0], "scenes/build.json", "scenes[1]", c.message)) << errors.ToString();
  }
}

TEST(BadData, A200MegabyteSceneIsRefusedWithItsSize) {
  test::TempAssets assets;
  fs::create_directories(assets / "bad");
  {
    // Valid JSON all the way, so that only its size is wrong.
    std::ofstream out(assets / "bad/huge.json", std::ios::binary);
    out << "{\"objects\": [";
    // Each object ends with a comma, so chunks can be written one after another. The object named
    // "Last" has none and closes the list.
    const std::string object = R"({"name": "Crate", "position": [0, 0, 0]},)";
    std::string chunk;
    while (chunk.size() < (1u << 20)) chunk += object;
    // A chunk grows by whole objects until it holds at least 1 MiB, so 200 of them reach at least
    // 200 MiB without keeping that much in memory.
    for (int mb = 0; mb < 200; ++mb) out << chunk;
    out << R"({"name": "Last"}]})";
  }
  // The block above has closed the stream, so the size read here includes everything written. A
  // file cut short would fail here and not be mistaken for a refusal.
  ASSERT_GE(fs::file_size(assets / "bad/huge.json"), 200u * 1024u * 1024u);
  ExpectOneClearError(assets.root(), "bad/huge.json", "bad/huge.json", "", "more than the limit");
}

// Inputs the fuzzers once crashed or hung on (scripts/fuzz), kept under tests/data/bad/fuzz/<target>/ for
// every target of fuzz/. Each goes the way its fuzzer sent it and must end in a load or in errors.
TEST(BadData, FuzzFindingsStayFixed) {
  test::TempAssets assets;
  int replayed = 0;
  // Runs `replay` on the bytes of each file in the target's folder. A target without a folder is
  // skipped, so it needs no placeholder while it has no findings.
  auto each = [&](const std::string& target, const auto& replay) {
    const fs::path folder = kCorpus / "fuzz" / target;
    if (!fs::is_directory(folder)) return;
    for (const auto& entry : fs::directory_iterator(folder)) {
      SCOPED_TRACE(entry.path().filename().string());
      replay(test::ReadFileBytes(entry.path()));
      ++replayed;
    }
  };
  // Filled in by LoadWithTheGame but not checked, since a finding may load or be refused. What
  // matters is that the call returns.
  bool loaded = false;
  each("scene", [&](const std::string& bytes) {
    assets.Write("fuzz/scene.json", bytes);
    LoadWithTheGame(assets.root(), "fuzz/scene.json", loaded);
  });
  each("template", [&](const std::string& bytes) {
    assets.Write("fuzz/template.json", bytes);
    // A template is not loaded by itself here, so a small scene uses it and brings the bytes in
    // the way a game file would.
    assets.Write("fuzz/uses_template.json", R"({"objects": [{"template": "fuzz/template.json"}]})");
    LoadWithTheGame(assets.root(), "fuzz/uses_template.json", loaded);
  });
  each("animation", [&](const std::string& bytes) {
    // The bytes go in twice: first straight to the parser, then through a scene whose object plays
    // them, which also tries the controller against a real hierarchy with a child.
    AnimatorControllerAsset::ParseText(bytes, "fuzz.anim.json");
    assets.Write("fuzz/input.anim.json", bytes);
    assets.Write("fuzz/plays.json", R"({"objects": [{"name": "Figure", "components": [
        {"type": "AnimationController", "controller": "fuzz/input.anim.json"}], "children": [{"name": "Hips"}]}]})");
    LoadWithTheGame(assets.root(), "fuzz/plays.json", loaded);
  });
  each("names", [&](const std::string& bytes) {
    // Whatever the bytes are, a split name is never empty and never contains a line break.
    for (const std::string& name : SplitNames(bytes)) {
      EXPECT_FALSE(name.empty());
      EXPECT_EQ(name.find('\n'), std::string::npos);
    }
  });
  // The sound, mixer, ads and replay readers: every input ends in a result or in a message.
  each("sound", [&](const std::string& bytes) {
    AudioError error;
    // Text that parses is rendered too, so that values the parser accepts are also tried in the
    // renderer.
    if (const auto desc = ParseSynth(bytes, "fuzz.sfx.json", error)) {
      RenderSynthSamples(*desc, 48000);
    } else {
      EXPECT_FALSE(error.message.empty());
    }
  });
  each("wav", [&](const std::string& bytes) {
    AudioError error;
    // The file was read as characters but the codec takes unsigned bytes. The span only points
    // into `bytes`, which outlives the call.
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (!ParseWav(std::span<const std::uint8_t>(data, bytes.size()), "fuzz.wav", "fuzz", 48000, error)) {
      EXPECT_FALSE(error.message.empty());
    }
  });
  each("mixer", [&](const std::string& bytes) {
    AudioError error;
    // Either outcome is fine, but a failure without a message is not.
    EXPECT_TRUE(ParseMixer(bytes, "fuzz.mixer.json", error) || !error.message.empty());
  });
  each("ads", [&](const std::string& bytes) {
    // Here the message travels inside the result and not through an output argument as with the
    // audio readers.
    const AdConfigResult result = ParseAdConfig(bytes, "config/ads.json");
    EXPECT_TRUE(result || !result.error.empty());
  });
  each("replay", [&](const std::string& bytes) {
    std::istringstream in(bytes);
    std::string error;
    EXPECT_TRUE(ParseReplay(in, "fuzz.jsonl", error) || !error.empty());
  });
  // Written to the test report, so a run shows how many files were replayed. No minimum is
  // required.
  RecordProperty("replayed", replayed);
}

// --- the skin catalogue and the names text: the game's documented fallbacks --------------------------------

class BadResources : public test::ReliabilityStage {
 protected:
  // Each test gets its own copy, breaks it first and then calls UseBrokenAssets, so the engine
  // sees the damage from the start.
  test::TempAssets assets_;

  void UseBrokenAssets() { UseAssets(assets_.root().string()); }

  // Collects the objects that have a CharacterController in the current scene. The pointers belong
  // to that scene, so call this again after loading another.
  std::vector<SceneObject*> Runners() {
    std::vector<SceneObject*> out;
    std::vector<CharacterController*> runners;
    world().FindComponentsOfType(runners);
    for (CharacterController* r : runners) out.push_back(&r->object());
    return out;
  }

  // Loads the race, lets the countdown pass and the player run a little.
  void RaceAWhile() {
    // Scene 1 is the race; scene 0, used further down, is the menu.
    LoadScene(1);
    Simulate(3.2f);
    // The touch is held for the whole three seconds, as the runner moves while it is down. The
    // distance check at the end relies on this.
    TouchDown();
    Simulate(3.0f);
    TouchUp();
    Frames(5);
    // A fatal failure in a helper returns from the helper only, so it protects the line below but
    // does not end the calling test.
    ASSERT_NE(Player(), nullptr);
    EXPECT_GT(Player()->distanceTravelled, 1.0f) << "the race must still play";
  }
};

TEST_F(BadResources, AnEmptySkinsFolderLeavesEveryRunnerInItsTemplateLook) {
  assets_.Remove("resources/Skins");
  // The folder is made again after its removal, so this tests a folder with no entries and not a
  // missing one.
  fs::create_directories(assets_ / "resources/Skins");
  UseBrokenAssets();
  RaceAWhile();
  for (SceneObject* runner : Runners()) {
    const CharacterSkin* skin = runner->GetComponent<CharacterSkin>();
    ASSERT_NE(skin, nullptr);
    // The component is still there but holds no skin, which is how a runner in its template look
    // is recognised.
    EXPECT_EQ(skin->skin, nullptr) << runner->name();
  }
  // The menu with the shop over an empty catalogue opens, and its buttons do nothing.
  LoadScene(0);
  Frames(30);
  std::vector<Button*> buttons;
  world().FindComponentsOfType(buttons);
  int pressed = 0;
  for (Button* b : buttons) {
    const std::string& name = b->object().name();
    // Picks the shop's buttons by name. The others are left alone, as they could start a race or
    // leave the menu.
    if (name.find("Skin") == std::string::npos && name.find("Slot") == std::string::npos) continue;
    b->Click();
    Frames(2);
    ++pressed;
  }
  // Without this the loop could match no button, after a rename for instance, and the test would
  // pass having pressed nothing.
  EXPECT_GT(pressed, 0) << "the shop's buttons";
  Frames(30);
}

TEST_F(BadResources, ASkinThatIsNotACatalogueEntryIsNamedAndLeftOut) {
  // The two broken files are added beside the real skins. The checks below expect their errors in
  // the order of these names.
  assets_.CopyIn(kCorpus / "skins/not_an_entry.json", "resources/Skins/zz_not_an_entry.json");
  assets_.CopyIn(kCorpus / "skins/type_is_a_number.json", "resources/Skins/zz_type_is_a_number.json");
  UseBrokenAssets();
  DataErrors errors;
  const std::vector<CharacterInfoRef> catalogue = LoadSkinCatalogue(engine().assets(), errors);
  // Compared with the untouched assets folder and not with a fixed number, so adding a skin to the
  // game does not break the test.
  EXPECT_EQ(catalogue.size(), Assets(TR_ASSETS_DIR).ListResourceFolder("Skins").size()) << "the real entries stay";
  ASSERT_EQ(errors.size(), 2u) << errors.ToString();
  EXPECT_TRUE(Names(errors.all()[0], "resources/Skins/zz_not_an_entry.json", "type", "not a catalogue entry"))
      << errors.ToString();
  EXPECT_TRUE(Names(errors.all()[1], "resources/Skins/zz_type_is_a_number.json", "type", "not a catalogue entry"))
      << errors.ToString();
  // Apart from being reported, the bad entries must not stop the game from playing with the rest.
  RaceAWhile();
}

TEST_F(BadResources, WithoutNamesTheRunnersKeepTheirTemplateNames) {
  assets_.Remove("resources/Names.txt");
  UseBrokenAssets();
  RaceAWhile();
  int enemies = 0;
  for (SceneObject* runner : Runners()) {
    if (!runner->CompareTag("Enemy")) continue;
    ++enemies;
    // "Enemy" is the tag the loop selects by and also the name in the template, which stays
    // because no other name could be given.
    EXPECT_EQ(runner->name(), "Enemy");
  }
  // Also proves that the loop above looked at runners at all.
  EXPECT_EQ(enemies, 4);
}

TEST_F(BadResources, ANamesFileLinkedOutOfTheFolderIsRefusedWithAMessage) {
  assets_.Remove("resources/Names.txt");
  // The link points to the game's own names file, so the contents are good and only the location
  // can be the reason for the refusal.
  fs::create_symlink(fs::path(TR_ASSETS_DIR) / "resources/Names.txt", assets_ / "resources/Names.txt");
  UseBrokenAssets();
  ::testing::internal::CaptureStderr();
  // The message goes to stderr while the race loads and plays, so the capture has to be started
  // before this call and read after it.
  RaceAWhile();
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("resources/Names.txt: asset path leaves the assets folder"), std::string::npos) << printed;
  for (SceneObject* runner : Runners()) {
    if (runner->CompareTag("Enemy")) {
      EXPECT_EQ(runner->name(), "Enemy") << "the documented fallback";
    }
  }
}

TEST_F(BadResources, AFiftyMegabyteNamesFileIsRefusedAndTheNamesStay) {
  {
    // Truncating replaces the names file that was copied in, and the block closes the stream
    // before the engine reads it.
    std::ofstream out(assets_ / "resources/Names.txt", std::ios::binary | std::ios::trunc);
    const std::string line = "Somebody With A Long Name\n";
    std::string chunk;
    while (chunk.size() < (1u << 20)) chunk += line;
    // As with the huge scene, chunks of at least 1 MiB made of whole lines give at least 50 MiB of
    // valid names, so only the size is wrong.
    for (int mb = 0; mb < 50; ++mb) out << chunk;
  }
  UseBrokenAssets();
  DataErrors errors;
  // Loads the file directly first, to see the null result and its single error. The race
  // afterwards shows what the game makes of the same refusal.
  EXPECT_EQ(engine().assets().Load<TextAsset>("resources/Names.txt", errors), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(Names(errors.all()[0], "resources/Names.txt", "", "more than the limit")) << errors.ToString();
  RaceAWhile();
  for (SceneObject* runner : Runners()) {
    if (runner->CompareTag("Enemy")) {
      EXPECT_EQ(runner->name(), "Enemy");
    }
  }
}

TEST_F(BadResources, NamesThatAreNotUtf8AreKeptByteForByteAndAMatchStillEnds) {
  // The expected names come from the original bytes, cut by the same SplitNames the fuzz replay
  // uses, so the comparison at the end is byte for byte.
  const std::string text = test::ReadFileBytes(kCorpus / "names/invalid_utf8.txt");
  assets_.CopyIn(kCorpus / "names/invalid_utf8.txt", "resources/Names.txt");
  UseBrokenAssets();
  // The bot plays the match, which here has to reach its results and not just run for a few
  // seconds as in RaceAWhile.
  AddBot();
  LoadScene(1);
  ASSERT_TRUE(PlayToResults());
  const std::vector<std::string> names = SplitNames(text);
  for (SceneObject* runner : Runners()) {
    if (!runner->CompareTag("Enemy")) continue;
    EXPECT_NE(std::find(names.begin(), names.end(), runner->name()), names.end()) << "a name from the file, as is";
  }
  Frames(30);  // the leaderboard lays the names out
}

// --- the executable --------------------------------------------------------------------------------------

int RunGame(const test::TempAssets& assets, const std::string& args, std::string& errorOutput) {
  const fs::path errFile = assets.base() / "stderr.txt";
  // Paths are in single quotes so that spaces in them survive the shell. `args` is left bare on
  // purpose, so that "--headless --scene 1" is split into three arguments. Standard output is
  // thrown away and errors go to a file.
  const std::string command = std::string("'") + TR_TUMBLERUN + "' --assets '" + assets.root().string() +
                              "' --prefs '" + (assets.base() / "p.sqlite").string() + "' " + args +
                              " > /dev/null 2> '" + errFile.string() + "'";
  const int status = std::system(command.c_str());
  errorOutput = test::ReadFileBytes(errFile);
  // A death by signal becomes 128 plus its number, the shell's own convention: a segmentation
  // fault, signal 11, gives 139. A crash can therefore not be taken for the expected exit code 2.
  // Anything that is neither a signal nor a normal exit gives -1.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BadDataGame, TheExecutablePrintsTheErrorsOfABadSceneAndExitsTwo) {
  struct Case {
    const char* corpusFile;
    const char* mentions;
  };
  for (const Case& c :
       {Case{"scenes/truncated.json", "not valid JSON"}, Case{"scenes/attack_time_zero_set.json", "Spikes.attackTime"},
        Case{"scenes/one_point_path.json", "Path.points"}}) {
    SCOPED_TRACE(c.corpusFile);
    test::TempAssets assets;
    // The broken scene takes the place of the first race, the one that "--scene 1" opens. This is
    // also why the output must name scenes/race_01.json and not the corpus file.
    assets.CopyIn(kCorpus / c.corpusFile, "scenes/race_01.json");
    std::string errors;
    // Exit code 2 is how the game reports bad data, and the printed errors are added to the
    // failure message.
    EXPECT_EQ(RunGame(assets, "--headless --scene 1", errors), 2) << errors;
    EXPECT_NE(errors.find("scenes/race_01.json"), std::string::npos) << errors;
    EXPECT_NE(errors.find(c.mentions), std::string::npos) << errors;
  }
}

}  // namespace
}  // namespace tr

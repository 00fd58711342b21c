/*
 * Loads scenes from fixture files and checks the objects, references, hook order and errors that
 * come out. The fixture joins a registry, a world, the assets and a SceneBuilder, and registers
 * Probe as the component type the files use. Probes write their hooks to the fixture's journal, so
 * the order of creation and spawning can be compared as a list. Failed loads are judged by the
 * collected errors and by the old scene still being there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/BuildList.h"
#include "platform/data/SceneBuilder.h"

namespace tr {
namespace {

// A component that notes its hooks in a journal owned by the test, and can spawn a template on creation.
struct Journal {
  std::vector<std::string> lines;
};

// Has one field of each kind the tests need: text, an object reference, a whole number and a
// template to spawn.
class Probe : public Component {
 public:
  std::string label;
  Ref<SceneObject> buddy;
  int count = 0;
  TemplateRef spawn;
  // Probes are built from data, so no constructor argument can hand them the journal; the fixture
  // sets this pointer instead.
  static Journal* journal;

  // Ties the field names used in scene files to members. A name not listed here, such as "lable",
  // is reported as an unknown field.
  static void Describe(TypeBuilder<Probe>& t) {
    t.Field("label", &Probe::label)
        .Field("buddy", &Probe::buddy)
        .Field("count", &Probe::count)
        .Field("spawn", &Probe::spawn);
  }

 protected:
  void OnCreate() override {
    Note("create");
    if (spawn) {
      // Runs while this probe is still inside OnCreate, so the spawned objects' create lines land
      // before the "spawned" line.
      SceneObject* s = Spawn(world(), spawn);
      Note(s ? "spawned " + s->name() : "spawn failed");
    }
  }
  void OnFirstFrame() override { Note("first"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const std::string& what) {
    // The pointer is null once the fixture starts to tear down, so destroy hooks that run later
    // write nothing.
    if (journal) journal->lines.push_back(label + ":" + what);
  }
};
Journal* Probe::journal = nullptr;

class SceneBuilderTest : public ::testing::Test {
 protected:
  // The builder is given the world, assets and registry, so it is declared after them: it is built
  // last and destroyed first.
  SceneBuilderTest() : assets(TR_SOURCE_DIR "/tests/data/fixtures"), builder(world, assets, registry) {
    registry.Register<Probe>("Probe");
    world.SetService(&builder);
    Probe::journal = &journal;
  }
  // Runs before the members are destroyed, so probes that end together with the world find no
  // journal.
  ~SceneBuilderTest() override { Probe::journal = nullptr; }

  Journal journal;
  ComponentRegistry registry;
  World world;
  Assets assets;
  SceneBuilder builder;
  DataErrors errors;
};

TEST_F(SceneBuilderTest, EveryObjectIsCreatedBeforeAnyFirstFrameAndSpawnsRunDuringTheCall) {
  ASSERT_TRUE(builder.LoadScene("scenes/lifecycle.json", errors)) << errors.ToString();
  world.RunFirstFrames();
  const std::vector<std::string> expected{
      "a:create", "root:create", "eye:create", "a:spawned Probe",  // the spawn finished inside a's OnCreate
      "b:create", "instance:create", "instance-eye:create",
      // first frames follow the order of OnEnable: the spawn was enabled inside a's OnCreate, before a
      "root:first", "eye:first", "a:first", "b:first", "instance:first", "instance-eye:first"};
  EXPECT_EQ(journal.lines, expected);
}

TEST_F(SceneBuilderTest, ReferencesTransformsAndLayersComeFromTheFile) {
  ASSERT_TRUE(builder.LoadScene("scenes/lifecycle.json", errors)) << errors.ToString();
  SceneObject* a = world.FindObjectNamed("A");
  SceneObject* b = world.FindObjectNamed("B");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->GetComponent<Probe>()->buddy.get(), b);
  EXPECT_EQ(b->layer(), 8);
  EXPECT_FLOAT_EQ(b->transform().position().z, 3.0f);
  SceneObject* instance = world.FindObjectNamed("Instance");
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->tag(), "Probe");
  Probe* root = instance->GetComponent<Probe>();
  // Stops here on an empty reference, because the lines below go through it.
  ASSERT_TRUE(root->buddy) << "a template's references resolve inside the template";
  EXPECT_EQ(root->buddy->name(), "Eye");
  EXPECT_FLOAT_EQ(root->buddy->transform().position().x, 5.0f);
  EXPECT_FLOAT_EQ(root->buddy->transform().position().y, 1.0f);
}

TEST_F(SceneBuilderTest, LoadingAnotherSceneDropsTheOldOneAndKeepsSurvivors) {
  ASSERT_TRUE(builder.LoadScene("scenes/lifecycle.json", errors)) << errors.ToString();
  SceneObject* b = world.FindObjectNamed("B");
  world.KeepAcrossSceneLoads(*b);
  // A Ref and not a raw pointer, so it can be tested after the next load has destroyed the object.
  Ref<SceneObject> a = world.FindObjectNamed("A");
  ASSERT_TRUE(builder.LoadScene("scenes/second.json", errors)) << errors.ToString();
  EXPECT_FALSE(a);
  EXPECT_TRUE(world.FindObjectNamed("B"));
  EXPECT_TRUE(world.FindObjectNamed("Fresh"));
}

TEST_F(SceneBuilderTest, BadSceneReportsEveryProblemAndChangesNothing) {
  // A good scene goes first, so there is something to lose; the journal is then cleared so that
  // any later line must come from the failed load.
  ASSERT_TRUE(builder.LoadScene("scenes/second.json", errors));
  journal.lines.clear();
  EXPECT_FALSE(builder.LoadScene("scenes/bad_many.json", errors));
  // One load has to collect all these mistakes, so an early exit at the first error would fail the
  // checks below.
  const std::string all = errors.ToString();
  EXPECT_NE(all.find("object \"Typo\": field \"Probe.lable\": unknown field"), std::string::npos) << all;
  EXPECT_NE(all.find("unknown component type \"NoSuchThing\""), std::string::npos) << all;
  EXPECT_NE(all.find("reference \"@nobody\""), std::string::npos) << all;
  EXPECT_NE(all.find("field \"Probe.count\": expected a whole number"), std::string::npos) << all;
  EXPECT_NE(all.find("templates/missing.json"), std::string::npos) << all;
  EXPECT_NE(all.find("leaves the assets folder"), std::string::npos) << all;
  for (const DataError& e : errors.all()) EXPECT_FALSE(e.file.empty());
  EXPECT_TRUE(world.FindObjectNamed("Fresh")) << "the running scene stays";
  EXPECT_TRUE(journal.lines.empty()) << "no hook of the bad scene ran";
}

// A template's mistake is reported when the scene loads, once, whether the scene places the template itself
// or a component only spawns it later.
TEST_F(SceneBuilderTest, TemplateMistakesSurfaceOnceWhenTheSceneLoads) {
  // One template is placed by the scene and the other is only named in a spawn field, yet both
  // must be checked during this load.
  EXPECT_FALSE(builder.LoadScene("scenes/bad_templates.json", errors));
  std::size_t miscounted = 0;
  std::size_t mislabelled = 0;
  for (const DataError& e : errors.all()) {
    // Matching on both file and field counts this exact mistake, so a second report of it fails
    // the test while other errors do not disturb the count.
    if (e.file == "templates/miscounted.json" && e.field == "Probe.count") ++miscounted;
    if (e.file == "templates/mislabelled.json" && e.field == "Probe.lable") ++mislabelled;
  }
  EXPECT_EQ(miscounted, 1u) << errors.ToString();
  EXPECT_EQ(mislabelled, 1u) << "spawned later, checked now: " << errors.ToString();
}

TEST_F(SceneBuilderTest, TemplateThatContainsItselfIsAnError) {
  // The load has to end with an error; following such a template without a check would never
  // finish.
  EXPECT_FALSE(builder.LoadScene("scenes/loop.json", errors));
  EXPECT_NE(errors.ToString().find("contains itself"), std::string::npos) << errors.ToString();
}

TEST_F(SceneBuilderTest, BuildListNumbersScenes) {
  auto list = BuildList::Load(assets, errors);
  ASSERT_TRUE(list) << errors.ToString();
  // Guards the dereference on the next line.
  ASSERT_NE(list->Scene(1), nullptr);
  EXPECT_EQ(*list->Scene(1), "scenes/second.json");
  // Numbers past the end and below zero give null instead of reading outside the list.
  EXPECT_EQ(list->Scene(2), nullptr);
  EXPECT_EQ(list->Scene(-1), nullptr);
}

}  // namespace
}  // namespace tr

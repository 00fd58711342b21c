/*
 * Checks when a World runs component hooks and when objects and their tasks end. A Recorder writes
 * each hook into a journal, and the tests call the phases by hand: RunCreation, RunFirstFrames,
 * RunFrameCallbacks, then Destroy and FlushDestroyed. Adding a component runs no hook by itself,
 * so a test can still configure or disable it before RunCreation. The last test covers the seeded
 * random numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

namespace tr {
namespace {

// Records every hook it receives into a shared journal, tagged with its object's name.
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}
  // Optional extra work that runs inside OnCreate, after "create" is noted and before OnEnable
  // follows.
  std::function<void(Recorder&)> onCreate;

 protected:
  void OnCreate() override {
    Note("create");
    if (onCreate) onCreate(*this);
  }
  void OnEnable() override { Note("enable"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override { Note("frame"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  // Builds entries such as "a:create" from the object's name and the hook.
  void Note(const char* what) { journal_.push_back(object().name() + ":" + what); }
  std::vector<std::string>& journal_;
};

TEST(World, SceneIsCreatedWholeBeforeFirstFrames) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still reports
  World world;
  SceneObject& a = world.CreateObject("a");
  a.AddComponent<Recorder>(journal);
  SceneObject& b = world.CreateObject("b");
  b.AddComponent<Recorder>(journal);
  // Each RunCreation finishes create and enable for its object before the next one starts, while
  // first frames wait for their own phase. So "b:enable" comes before "a:first".
  world.RunCreation(a);
  world.RunCreation(b);
  world.RunFirstFrames();
  const std::vector<std::string> expected{"a:create", "a:enable", "b:create", "b:enable", "a:first", "b:first"};
  EXPECT_EQ(journal, expected);
}

TEST(World, SpawnDuringCreationRunsItsHooksBeforeReturning) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still reports
  World world;
  SceneObject& spawner = world.CreateObject("spawner");
  auto& rec = spawner.AddComponent<Recorder>(journal);
  // Setting the callback after AddComponent is early enough, because OnCreate waits for
  // RunCreation below.
  rec.onCreate = [&](Recorder& self) {
    SceneObject& child = self.world().CreateObject("spawned");
    child.AddComponent<Recorder>(journal);
    self.world().RunCreation(child);
    journal.push_back("spawn returned");
  };
  world.RunCreation(spawner);
  // The nested RunCreation puts the child's create and enable between the spawner's own create and
  // enable.
  const std::vector<std::string> expected{"spawner:create", "spawned:create", "spawned:enable", "spawn returned",
                                          "spawner:enable"};
  EXPECT_EQ(journal, expected);
}

TEST(World, DestroyEmptiesRefsAtOnceAndFreesAtFrameEnd) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still reports
  World world;
  SceneObject& parent = world.CreateObject("parent");
  SceneObject& child = world.CreateObject("child", &parent.transform());
  auto& rec = child.AddComponent<Recorder>(journal);
  // Running creation on the parent also reaches the child; the child's disable and destroy entries
  // below depend on that.
  world.RunCreation(parent);
  Ref<SceneObject> parentRef = parent;
  Ref<Recorder> childRef = rec;
  world.Destroy(parent);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef) << "children go with their parent";
  // Disable runs inside Destroy, but the destroy hook waits for FlushDestroyed. In between, the
  // refs are already empty although the object is not yet freed.
  EXPECT_EQ(journal.back(), "child:disable");
  world.FlushDestroyed();
  EXPECT_EQ(journal.back(), "child:destroy");
  EXPECT_EQ(world.objectCount(), 0u);
}

TEST(World, InactiveObjectIsCreatedWhenFirstActivated) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still reports
  World world;
  SceneObject& screen = world.CreateObject("screen");
  screen.AddComponent<Recorder>(journal);
  screen.SetActive(false);
  // Creation on an inactive object runs no hook; the later SetActive(true) makes up for it with
  // create and enable at once.
  world.RunCreation(screen);
  EXPECT_TRUE(journal.empty());
  screen.SetActive(true);
  const std::vector<std::string> expected{"screen:create", "screen:enable"};
  EXPECT_EQ(journal, expected);
  screen.SetActive(false);
  EXPECT_EQ(journal.back(), "screen:disable");
}

TEST(World, DisabledComponentGetsNoFramesAndFirstFrameWaitsForEnable) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still reports
  World world;
  SceneObject& o = world.CreateObject("o");
  auto& rec = o.AddComponent<Recorder>(journal);
  // A disabled component on an active object still gets create. Only enable, first frame and frame
  // are held back.
  rec.SetEnabled(false);
  world.RunCreation(o);
  world.RunFirstFrames();
  world.RunFrameCallbacks();
  const std::vector<std::string> created{"o:create"};
  EXPECT_EQ(journal, created);
  rec.SetEnabled(true);
  // The first frame skipped earlier is still owed, and it comes before the first ordinary frame.
  world.RunFirstFrames();
  world.RunFrameCallbacks();
  const std::vector<std::string> expected{"o:create", "o:enable", "o:first", "o:frame"};
  EXPECT_EQ(journal, expected);
}

TEST(World, UnloadKeepsSurvivorsAndDropsTheRest) {
  World world;
  SceneObject& keep = world.CreateObject("keep");
  SceneObject& drop = world.CreateObject("drop");
  world.RunCreation(keep);
  world.RunCreation(drop);
  world.KeepAcrossSceneLoads(keep);
  Ref<SceneObject> keepRef = keep, dropRef = drop;
  world.UnloadScene();
  EXPECT_TRUE(keepRef);
  EXPECT_FALSE(dropRef);
  // Stops the test if there is no root, since the next line indexes the list.
  ASSERT_EQ(world.roots().size(), 1u);
  EXPECT_EQ(world.roots()[0]->name(), "keep");
}

class Waiter : public Component {
 public:
  int steps = 0;
  TaskHandle task;
  // Counts 1 when started and 2 if it is ever resumed after one second.
  Sequence Steps() {
    ++steps;
    co_await Wait{1.0f};
    ++steps;
  }

 protected:
  // Run starts the sequence on behalf of this component, and its first step finishes inside
  // OnCreate, so steps is 1 once RunCreation returns.
  void OnCreate() override { task = Run(Steps()); }
};

TEST(World, SequencesEndWithTheirObject) {
  World world;
  SceneObject& o = world.CreateObject("o");
  auto& w = o.AddComponent<Waiter>();
  world.RunCreation(o);
  EXPECT_EQ(w.steps, 1);
  world.Destroy(o);
  // Moves time well past the one-second wait while the destroyed object still awaits its flush, so
  // no task may be left for it by then.
  world.time().time = 5.0;
  world.RunDueTasks();
  EXPECT_EQ(world.scheduler().taskCount(), 0u);
  world.FlushDestroyed();
}

TEST(Random, RangesAndDeterminism) {
  Random a(7), b(7);
  for (int i = 0; i < 1000; ++i) {
    const int v = a.Range(0, 5);
    EXPECT_EQ(v, b.Range(0, 5));
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 5);
    const float f = a.Range(0.8f, 1.0f);
    // The result is dropped on purpose: the draw keeps b in step with a, so the integer comparison
    // on the next pass still matches.
    b.Range(0.8f, 1.0f);
    EXPECT_GE(f, 0.8f);
    EXPECT_LE(f, 1.0f);
  }
  // An empty range gives back its lower bound.
  EXPECT_EQ(a.Range(3, 3), 3);
}

}  // namespace
}  // namespace tr

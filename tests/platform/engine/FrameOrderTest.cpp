// The order of one frame that Engine.h documents and the game relies on: input, first-frame calls, the
// fixed steps (before-step hook, component steps, the systems' simulation), frame calls, due tasks,
// animation, cameras, late systems, drawing, deferred destruction, then a requested scene load.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"

namespace tr {
namespace {

std::vector<std::string>* gLog = nullptr;  // the running test's log; set and cleared by the fixture

void Note(const std::string& what) {
  if (gLog) gLog->push_back(what);
}

// A component that notes each hook it gets; the one named "driver" also destroys "doomed" and asks for
// the next scene in its first frame call, and schedules a call due in the first frame.
class Probe : public Component {
 public:
  std::string label;
  static void Describe(TypeBuilder<Probe>& t) { t.Field("label", &Probe::label); }

 protected:
  void OnCreate() override {
    Note("create " + label);
    if (label == "driver") Invoke(0.01f, [] { Note("task"); });
  }
  void OnFirstFrame() override { Note("first frame " + label); }
  void OnPhysicsStep() override { Note("step " + label); }
  void OnFrame() override {
    Note("frame " + label);
    if (label != "driver" || asked_) return;
    asked_ = true;
    for (SceneObject* root : world().roots()) {
      if (root->name() == "doomed") world().Destroy(*root);
    }
    world().RequestSceneLoad(1);
  }
  void OnDestroy() override { Note("destroy " + label); }

 private:
  bool asked_ = false;
};

// Notes the engine phases a system takes part in.
class PhaseNotes final : public EngineSystem {
 public:
  const char* name() const override { return "phase notes"; }
  void DispatchInput() override { Note("input"); }
  void PhysicsStep(float) override { Note("simulate"); }
  void Animate(float) override { Note("animate"); }
  void UpdateCameras(float) override { Note("cameras"); }
  void LateUpdate(float) override { Note("late"); }
  void Draw() override { Note("draw"); }
  void OnSceneLoaded() override { Note("scene loaded"); }
};

class FrameOrder : public ::testing::Test {
 protected:
  FrameOrder() : engine_(EngineSettings{TR_SOURCE_DIR "/tests/data/fixtures"}) {
    gLog = &log_;
    engine_.registry().Register<Probe>("Probe");
    engine_.AddSystem(std::make_unique<PhaseNotes>());
    DataErrors errors;
    EXPECT_TRUE(engine_.LoadBuildList(errors)) << errors.ToString();
    engine_.SetBeforePhysicsStep([](std::uint64_t step) { Note("before step " + std::to_string(step)); });
  }
  ~FrameOrder() override { gLog = nullptr; }

  void Spawn(const std::string& name) {
    SceneObject& o = engine_.world().CreateObject(name);
    o.AddComponent<Probe>().label = name;
    engine_.world().RunCreation(o);
  }

  Engine engine_;
  std::vector<std::string> log_;
};

TEST_F(FrameOrder, OneFrameRunsItsPhasesInTheDocumentedOrder) {
  Spawn("driver");
  Spawn("doomed");
  log_.clear();
  // 0.05 s of game time at steps of 0.02 s: two fixed steps this frame.
  ASSERT_TRUE(engine_.RunFrame(0.05f)) << engine_.lastErrors().ToString();
  const std::vector<std::string> expected{
      "input",
      "first frame driver",
      "first frame doomed",
      "before step 0",
      "step driver",
      "step doomed",
      "simulate",
      "before step 1",
      "step driver",
      "step doomed",
      "simulate",
      "frame driver",  // "doomed", destroyed by the driver's call, gets no more calls this frame
      "task",
      "animate",
      "cameras",
      "late",
      "draw",
      "destroy doomed",  // deferred to the end of the frame
      "destroy driver",
      "create fresh",
      "scene loaded",  // the requested scene replaces the current one
  };
  EXPECT_EQ(log_, expected);
}

TEST_F(FrameOrder, ANewSceneGetsItsFirstFrameCallsInTheNextFrame) {
  Spawn("driver");
  ASSERT_TRUE(engine_.RunFrame(0.05f));
  log_.clear();
  ASSERT_TRUE(engine_.RunFrame(0.005f));  // 0.015 s accumulated: no fixed step is due yet
  const std::vector<std::string> expected{"input", "first frame fresh", "frame fresh", "animate", "cameras", "late",
                                          "draw"};
  EXPECT_EQ(log_, expected);
}

}  // namespace
}  // namespace tr

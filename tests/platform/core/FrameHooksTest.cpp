// The world calls OnFrame and OnPhysicsStep only on components that override them, after finding out
// once; the calls keep creation order, and components added or destroyed during a walk behave as before.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace tr {
namespace {

using HookLog = std::vector<std::string>;

class Framed : public Component {
 public:
  Framed(std::string name, HookLog& log) : name_(std::move(name)), log_(log) {}
  std::function<void()> onFrame;

 protected:
  void OnFrame() override {
    log_.push_back(name_ + ".frame");
    if (onFrame) onFrame();
  }

 private:
  std::string name_;
  HookLog& log_;
};

class Stepped : public Component {
 public:
  explicit Stepped(HookLog& log) : log_(log) {}

 protected:
  void OnPhysicsStep() override { log_.push_back("stepped.step"); }

 private:
  HookLog& log_;
};

class Quiet : public Component {};

class FrameHooks : public ::testing::Test {
 protected:
  void Frame() {
    world.RunFirstFrames();
    world.RunPhysicsStepCallbacks();
    world.RunFrameCallbacks();
    world.FlushDestroyed();
  }
  HookLog log;
  World world;
};

TEST_F(FrameHooks, OnlyOverriddenHooksRunInCreationOrderFrameAfterFrame) {
  SceneObject& o = world.CreateObject("O");
  o.AddComponent<Quiet>();
  Framed& first = o.AddComponent<Framed>("first", log);
  o.AddComponent<Stepped>(log);
  o.AddComponent<Framed>("second", log);
  world.RunCreation(o);
  Frame();
  Frame();
  const HookLog once = {"stepped.step", "first.frame", "second.frame"};
  HookLog twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(log, twice);

  // One added during a walk starts on the next frame; one destroyed during it is not called again.
  log.clear();
  first.onFrame = [&] {
    first.onFrame = nullptr;
    SceneObject& late = world.CreateObject("Late");
    late.AddComponent<Framed>("late", log);
    world.RunCreation(late);
  };
  Frame();
  EXPECT_EQ(log, once);
  log.clear();
  first.onFrame = [&] { world.Destroy(o); };
  Frame();
  EXPECT_EQ(log, (HookLog{"stepped.step", "first.frame", "late.frame"}));
  log.clear();
  Frame();
  EXPECT_EQ(log, (HookLog{"late.frame"}));
}

}  // namespace
}  // namespace tr

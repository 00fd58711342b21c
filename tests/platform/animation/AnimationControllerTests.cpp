// Scene tests of the AnimationController component and the animation system on small fixture controllers.
#include <gtest/gtest.h>

#include <stdexcept>

#include "AnimationSceneSupport.h"

namespace tr::test {
namespace {

using nlohmann::json;

// "Probe" plays fixtures/animation/probe.anim.json: its Tick state (1 s, once) moves the root, turns
// Arm and lifts Hand, and fires Ping(7) at 0.5 and Pong() at 1; then it rests. The clip also animates
// a "Tail" the figure does not have.
json ProbeSpec(json controllerFields = json::object()) {
  // Fields passed in are merged over these defaults, so a test can add "speed" or replace the
  // controller path itself.
  json controller = {{"type", "AnimationController"}, {"controller", "animation/probe.anim.json"}};
  controller.update(controllerFields);
  // Tests patch the listener as components[1], so it has to stay second. Arm carries a listener of
  // its own to show that events do not reach children.
  return {{"name", "Probe"},
          {"components", json::array({controller, {{"type", "Listener"}}})},
          {"children", json::array({{{"name", "Arm"},
                                     {"position", {1, 2, 3}},
                                     {"components", json::array({{{"type", "Listener"}}})},
                                     {"children", json::array({{{"name", "Hand"}, {"rotation", {10, 0, 0}}}})}}})}};
}

// The rotation Tick gives Arm: 90 degrees about Z over the clip, so 0.25 gives 22.5 degrees. Tick
// lasts one second and a frame 1/64 s, so at normal speed the argument is the number of updates
// divided by 64.
glm::quat ArmAt(float normalizedTime) { return EulerDegrees({0.0f, 0.0f, 90.0f * normalizedTime}); }

class AnimationControllerTest : public ::testing::Test {
 protected:
  AnimationControllerTest() : scene(TR_SOURCE_DIR "/tests/platform/animation/fixtures") {}

  // Throws on failure because the fatal gtest assertions need a function returning void. The
  // expectation before it records the loader's errors, and the exception ends the test before a
  // null object is used.
  SceneObject& SpawnProbe(json controllerFields = json::object()) {
    SceneObject* probe = scene.Spawn(ProbeSpec(std::move(controllerFields)));
    EXPECT_NE(probe, nullptr) << scene.errors.ToString();
    if (!probe) throw std::runtime_error("spawn failed");
    return *probe;
  }
  // Both helpers dereference the lookup directly, so the object must carry the component. Each
  // recorded call ends in the scene frame it arrived on.
  static AnimationController& Controller(SceneObject& o) { return *o.GetComponent<AnimationController>(); }
  static Listener& Calls(SceneObject& o) { return *o.GetComponent<Listener>(); }

  AnimationScene scene;
};

TEST_F(AnimationControllerTest, EventCallsTheOperationOnItsOwnObjectOnTheFrameItsTimeIsReached) {
  SceneObject& probe = SpawnProbe();
  // Ping's 0.5 s is frame 32 and Pong's 1 s is frame 64; a few more frames show that Rest fires
  // nothing.
  scene.Frames(70);
  EXPECT_EQ(Calls(probe).calls, (std::vector<std::string>{"Ping(7)@32", "Pong()@64"}));
  EXPECT_TRUE(Calls(FindBone(probe.transform(), "Arm")->object()).calls.empty())
      << "events go to the controller's own object, not its children";
  EXPECT_TRUE(Controller(probe).IsInState("Rest"));
  EXPECT_TRUE(scene.warnings.empty());
}

TEST_F(AnimationControllerTest, BonesTakeTheAnimatedChannelsAndKeepTheRest) {
  SceneObject& probe = SpawnProbe();
  EXPECT_EQ(Controller(probe).boundBoneCount(), 3u) << "Probe itself, Arm and Hand; the missing Tail is skipped";
  scene.Frames(16);  // a quarter of Tick
  Transform& arm = *FindBone(probe.transform(), "Arm");
  Transform& hand = *FindBone(probe.transform(), "Hand");
  EXPECT_NEAR(probe.transform().localPosition().z, 1.0f, 1e-5f);
  EXPECT_LT(AngleBetween(arm.localRotation(), ArmAt(0.25f)), 0.01f);
  // Compared exactly, because a channel the clip does not animate must never be written, not even
  // with a nearly equal value.
  EXPECT_EQ(arm.localPosition(), glm::vec3(1, 2, 3)) << "Arm's position is not animated";
  EXPECT_NEAR(hand.localPosition().y, 0.5f, 1e-5f);
  EXPECT_LT(AngleBetween(hand.localRotation(), EulerDegrees({10, 0, 0})), 0.01f) << "Hand's rotation is not animated";
}

// Both ways a controller stops: its component disabled, or its object deactivated.
class AnimationControllerStopTest : public AnimationControllerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AnimationControllerStopTest, StoppedControllerFiresNothingLeavesTheBonesAndResumesWhereItStopped) {
  const bool byObject = GetParam();
  SceneObject& probe = SpawnProbe();
  // Both ways of stopping go through this one switch, so the same expectations hold for each.
  auto stop = [&](bool stopped) {
    if (byObject) {
      probe.SetActive(!stopped);
    } else {
      Controller(probe).SetEnabled(!stopped);
    }
  };
  scene.Frames(10);
  stop(true);
  // A stopped controller leaves the system's list altogether and is not merely skipped during the
  // update.
  EXPECT_EQ(scene.system().controllerCount(), 0u);
  Transform& arm = *FindBone(probe.transform(), "Arm");
  arm.SetLocalRotation(EulerDegrees({30, 40, 50}));  // what a ragdoll would leave there
  const glm::quat ragdoll = arm.localRotation();
  // Long enough to pass the times of both events had the controller kept running.
  scene.Frames(60);
  EXPECT_EQ(arm.localRotation(), ragdoll);
  EXPECT_TRUE(Calls(probe).calls.empty());

  stop(false);
  scene.Frames(22);  // 10 + 22 updates reach Ping's time
  // Frame 92 is 10 + 60 + 22 scene frames, but only 32 of them advanced the animation, which is
  // exactly Ping's 0.5 s.
  EXPECT_EQ(Calls(probe).calls, (std::vector<std::string>{"Ping(7)@92"}));
  // Once resumed, the animation overwrites the rotation set by hand and Arm is at 45 degrees.
  EXPECT_LT(AngleBetween(arm.localRotation(), ArmAt(0.5f)), 0.01f);
}

// Gives each case a readable suffix in place of an index. gtest requires these names to be unique
// and free of spaces.
std::string StopName(const ::testing::TestParamInfo<bool>& param) {
  return param.param ? "ObjectInactive" : "ComponentDisabled";
}
INSTANTIATE_TEST_SUITE_P(DisabledOrInactive, AnimationControllerStopTest, ::testing::Values(false, true), StopName);

TEST_F(AnimationControllerTest, HandlerThatDisablesItsControllerKeepsThePoseOfTheFrameBefore) {
  SceneObject& probe = SpawnProbe();
  Calls(probe).onPing = "disableController";
  scene.Frames(40);
  Transform& arm = *FindBone(probe.transform(), "Arm");
  // Ping fires in update 32 before that update's pose reaches the bones, so Arm keeps the pose of
  // update 31, 31/64 of 90 or about 43.6 degrees.
  EXPECT_LT(AngleBetween(arm.localRotation(), ArmAt(31.0f / 64.0f)), 0.01f);
  scene.Frames(40);
  EXPECT_EQ(Calls(probe).calls, (std::vector<std::string>{"Ping(7)@32"})) << "Pong never fires";
  EXPECT_LT(AngleBetween(arm.localRotation(), ArmAt(31.0f / 64.0f)), 0.01f);
}

TEST_F(AnimationControllerTest, HandlerThatDestroysAnotherAnimatedObjectStopsItAtOnce) {
  json a = ProbeSpec();
  a["name"] = "A";
  a["components"][1]["onPing"] = "destroyTarget";
  // The "@b" refers to the id given to the second probe below, not to its name.
  a["components"][1]["target"] = "@b";
  json b = ProbeSpec();
  b["name"] = "B";
  b["id"] = "b";
  SceneObject* pair = scene.Spawn({{"name", "Pair"}, {"children", json::array({a, b})}});
  ASSERT_NE(pair, nullptr) << scene.errors.ToString();
  // A Ref can be tested after its object is destroyed, where a plain reference would dangle.
  Ref<SceneObject> second = FindBone(pair->transform(), "B")->object();
  Listener& first = Calls(FindBone(pair->transform(), "A")->object());
  scene.Frames(31);
  EXPECT_EQ(scene.system().controllerCount(), 2u);
  scene.Frames(1);  // A advances first (it was enabled first) and destroys B before B's turn
  EXPECT_FALSE(second);
  EXPECT_EQ(scene.system().controllerCount(), 1u);
  // Runs on to frame 72, past Pong, to show that losing B in the middle of an update does not
  // disturb A.
  scene.Frames(40);
  EXPECT_EQ(first.calls, (std::vector<std::string>{"Ping(7)@32", "Pong()@64"}));
}

TEST_F(AnimationControllerTest, HandlerThatDestroysItsOwnObjectLeavesTheOthersToAdvanceOnce) {
  json children = json::array();
  for (const char* name : {"A", "B", "C"}) {
    json probe = ProbeSpec();
    probe["name"] = name;
    children.push_back(probe);
  }
  // Only A destroys itself, and it does so from inside the system's own pass over the controllers.
  children[0]["components"][1]["onPing"] = "destroySelf";
  SceneObject* group = scene.Spawn({{"name", "Group"}, {"children", children}});
  ASSERT_NE(group, nullptr) << scene.errors.ToString();
  Ref<SceneObject> first = FindBone(group->transform(), "A")->object();
  scene.Frames(40);
  EXPECT_FALSE(first);
  EXPECT_EQ(scene.system().controllerCount(), 2u);
  // Frame 70 in total. Had A's removal shifted the list under the running pass, B would have
  // missed its turn on frame 32 and its Ping would read 33.
  scene.Frames(30);
  for (const char* name : {"B", "C"}) {
    EXPECT_EQ(Calls(FindBone(group->transform(), name)->object()).calls,
              (std::vector<std::string>{"Ping(7)@32", "Pong()@64"}))
        << name << " advanced once per frame, neither skipped nor twice";
  }
}

TEST_F(AnimationControllerTest, PlayCutsToAStateAtANormalisedTime) {
  SceneObject& probe = SpawnProbe();
  scene.Frames(2);
  Controller(probe).Play("Tick", 0, 0.75f);
  scene.Frames(1);
  // The first update after Play already adds its own 1/64, so the pose is at 0.766 and not at
  // 0.75.
  EXPECT_LT(AngleBetween(FindBone(probe.transform(), "Arm")->localRotation(), ArmAt(0.75f + 1.0f / 64.0f)), 0.01f);
  scene.Frames(20);
  // From 0.75 a quarter of a second is left, 16 frames, so Pong comes at 2 + 16 = 18.
  EXPECT_EQ(Calls(probe).calls, (std::vector<std::string>{"Pong()@18"})) << "Ping lies before the start time";

  // The same from data, by name.
  const ComponentRegistry& registry = scene.engine().registry();
  // Only the state name is passed, and the state is already entered when the call returns, with no
  // frame in between.
  EXPECT_TRUE(registry.Invoke(Controller(probe), "Play", OperationArg::Text("Opened")));
  EXPECT_TRUE(Controller(probe).IsInState("Opened"));
}

TEST_F(AnimationControllerTest, ParameterSetByAComponentTakesTheTransitionInTheSameFrame) {
  json description = ProbeSpec();
  description["components"].push_back({{"type", "ParameterSetter"}, {"parameter", "Open"}, {"at", 1.5}});
  SceneObject* spawned = scene.Spawn(description);
  ASSERT_NE(spawned, nullptr) << scene.errors.ToString();
  SceneObject& probe = *spawned;
  // One frame short of 1.5 s (96 / 64), so the parameter is not set yet.
  scene.Frames(95);
  EXPECT_TRUE(Controller(probe).IsInState("Rest"));
  scene.Frames(1);  // game time 1.5: the component's frame call comes before animation
  EXPECT_TRUE(Controller(probe).IsInState("Opened"));
  // The pose is already Opened's in the frame of the transition, so neither the state nor the
  // bones lag behind the parameter.
  EXPECT_LT(AngleBetween(FindBone(probe.transform(), "Arm")->localRotation(), EulerDegrees({0, 0, 45})), 0.01f);
}

TEST_F(AnimationControllerTest, SpeedAndTriggersComeFromData) {
  SceneObject& probe = SpawnProbe({{"speed", 2}});
  scene.Frames(40);
  const ComponentRegistry& registry = scene.engine().registry();
  EXPECT_TRUE(registry.Invoke(Controller(probe), "SetTrigger", OperationArg::Text("Go")));  // a button press
  scene.Frames(20);
  // At double speed the events come after 16 and 32 frames. The trigger is set after frame 40 and
  // the next update already advances Tick again, which puts Ping at 40 + 16 = 56.
  EXPECT_EQ(Calls(probe).calls, (std::vector<std::string>{"Ping(7)@16", "Pong()@32", "Ping(7)@56"}));
}

TEST_F(AnimationControllerTest, EventsReachComponentsAddedLaterAndSkipDisabledOnes) {
  SceneObject& probe = SpawnProbe({{"speed", 2}});
  scene.Frames(20);  // Ping has gone to the first listener
  Listener& late = probe.AddComponent<Listener>();
  // This listener is created in code and not from data, so its type name is set by hand.
  late.SetTypeName("Listener");
  Calls(probe).SetEnabled(false);
  // Frame 20 at double speed is still inside Tick, so the trigger restarts it, and Ping comes
  // again at 20 + 16 = 36.
  Controller(probe).SetTrigger("Go");
  scene.Frames(20);
  EXPECT_EQ(Calls(probe).calls, (std::vector<std::string>{"Ping(7)@16"}));
  EXPECT_EQ(late.calls, (std::vector<std::string>{"Ping(7)@36"}));
}

TEST_F(AnimationControllerTest, ParametersSetBeforeCreationAreKeptAndNoAssetIsHarmless) {
  SceneObject& loose = scene.world().CreateObject("Loose");
  AnimationController& empty = loose.AddComponent<AnimationController>();
  // With no controller asset there is no animator: calls are accepted without effect and reads
  // give the default.
  empty.SetBool("Open", true);
  empty.Play("Tick");
  EXPECT_FALSE(empty.GetBool("Open"));
  EXPECT_EQ(empty.animator(), nullptr);

  SceneObject& early = scene.world().CreateObject("Early");
  AnimationController& controller = early.AddComponent<AnimationController>();
  controller.controller =
      scene.engine().assets().Load<AnimationControllerFile>("animation/probe.anim.json", scene.errors);
  ASSERT_TRUE(controller.controller) << scene.errors.ToString();
  controller.SetBool("Open", true);  // before OnCreate: another component's OnCreate may do this
  // Objects made directly in the world have their creation step run by hand here. The one without
  // an asset has to get through it as well.
  scene.world().RunCreation(loose);
  scene.world().RunCreation(early);
  EXPECT_TRUE(controller.GetBool("Open"));
  scene.Frames(70);
  EXPECT_TRUE(controller.IsInState("Opened"));
  // Early has neither Arm nor Hand, so this also shows that missing bones cause no warning.
  EXPECT_TRUE(scene.warnings.empty());
}

TEST_F(AnimationControllerTest, UnknownNamesAreReportedOnceNamingFileAndObject) {
  SceneObject& probe = SpawnProbe();
  AnimationController& controller = Controller(probe);
  // Three mistakes repeated three times must give three warnings and not nine, so that a call made
  // every frame cannot flood the log.
  for (int i = 0; i < 3; ++i) {
    controller.SetBool("Nope", true);
    controller.Play("Nowhere");
    controller.SetTrigger("Open");  // a bool, not a trigger
    scene.Frames(1);
  }
  ASSERT_EQ(scene.warnings.size(), 3u);
  for (const std::string& warning : scene.warnings) {
    EXPECT_NE(warning.find("animation/probe.anim.json"), std::string::npos) << warning;
    EXPECT_NE(warning.find("\"Probe\""), std::string::npos) << warning;
  }
  // Rejected calls leave playback alone: the probe is still in its first state.
  EXPECT_TRUE(controller.IsInState("Tick"));
}

TEST_F(AnimationControllerTest, BrokenOrMissingControllerFilesAreDataErrorsNamingTheFile) {
  DataErrors errors;
  EXPECT_EQ(AnimationControllerFile::LoadAsset(scene.engine().assets(), "animation/broken.anim.json", errors), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  const std::string message = errors.ToString();
  EXPECT_EQ(errors.all()[0].file, "animation/broken.anim.json");
  EXPECT_NE(message.find("clips[0].length"), std::string::npos) << message;
  // The first and last occurrence coincide only if the name appears exactly once, so this catches
  // a file name added by two layers of error handling.
  EXPECT_EQ(message.find("broken.anim.json"), message.rfind("broken.anim.json"))
      << "the file is named once: " << message;

  // Spawns directly instead of through SpawnProbe, which would throw on the null result expected
  // here.
  EXPECT_EQ(scene.Spawn(ProbeSpec({{"controller", "animation/broken.anim.json"}})), nullptr);
  EXPECT_EQ(scene.Spawn(ProbeSpec({{"controller", "animation/missing.anim.json"}})), nullptr);
  const std::string all = scene.errors.ToString();
  // A bad controller is also reported at the place that refers to it, with the scene file, object
  // and field, so the faulty reference can be found.
  EXPECT_NE(all.find("inline.json: object \"Probe\": field \"AnimationController.controller\""), std::string::npos)
      << all;
  EXPECT_NE(all.find("animation/missing.anim.json"), std::string::npos) << all;
}

}  // namespace
}  // namespace tr::test

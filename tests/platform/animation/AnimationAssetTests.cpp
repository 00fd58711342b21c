// The game's animation controllers in assets/animation: they parse, no state leaves a bone where another
// put it, and they do what gameplay waits on (the runner's jumps hand control back, spikes come out).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

#include "AnimationSceneSupport.h"
#include "AnimatorTestSupport.h"

namespace tr::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Roots the asset loader at the game's own asset folder, so these tests check the real data and
// can fail after an edit to a controller file alone.
class GameAnimationTest : public ::testing::Test {
 protected:
  GameAnimationTest() : assets(TR_ASSETS_DIR) {}

  // Returns null after recording a non-fatal failure with the loader's errors, so a caller that
  // needs the asset has to check the result before using it.
  std::shared_ptr<const AnimatorControllerAsset> Load(const std::string& path) {
    DataErrors errors;
    std::shared_ptr<AnimationControllerFile> file = AnimationControllerFile::LoadAsset(assets, path, errors);
    EXPECT_TRUE(file) << errors.ToString();
    return file ? file->asset : nullptr;
  }

  Assets assets;
};

// Paths come back relative to the asset root, the form Load takes. They are sorted because
// directory iteration has no defined order, which would otherwise change the order of failures
// between machines.
std::vector<std::string> ControllerFiles() {
  std::vector<std::string> out;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(TR_ASSETS_DIR) / "animation")) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".anim.json")) out.push_back("animation/" + name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(GameAnimationTest, EveryControllerInTheFolderParses) {
  const std::vector<std::string> files = ControllerFiles();
  // Without this list an empty folder would pass, since the loop below would have nothing to load.
  for (const char* expected : {"runner", "spikes", "pendulum", "ui_transition", "ui_gameover", "ui_shop", "ui_line"}) {
    EXPECT_NE(std::find(files.begin(), files.end(), "animation/" + std::string(expected) + ".anim.json"), files.end())
        << expected;
  }
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    // The result is not needed: Load itself records the failure, and the trace above names the
    // file.
    Load(file);
  }
}

// The component only writes the channels a state animates, so a channel animated by one clip of a layer
// and not by another would keep the first clip's pose after a transition (a dance arm stuck up while
// running). Every clip of a layer must key the same channels.
TEST_F(GameAnimationTest, EveryClipOfALayerAnimatesTheSameChannels) {
  using Channels = std::set<std::pair<std::string, char>>;  // bone, 'p'osition or 'r'otation
  for (const std::string& file : ControllerFiles()) {
    auto asset = Load(file);
    // Load has already failed the test for this file, so the remaining files can still be checked.
    if (!asset) continue;
    for (const AnimatorLayer& layer : asset->layers) {
      // A state refers to clips directly, through blend points, or both. A negative index means
      // the state has no clip of its own and must not be used to index the clip list.
      std::vector<int> clips;
      for (const AnimatorState& state : layer.states) {
        if (state.clip >= 0) clips.push_back(state.clip);
        for (const AnimatorBlendPoint& point : state.blend) clips.push_back(point.clip);
      }
      // The first clip gathered for the layer sets the expected channels and the others are
      // compared with it, so a difference is reported against that clip even when it is the odd
      // one out.
      std::optional<Channels> first;
      for (int index : clips) {
        const AnimationClip& clip = asset->clips[static_cast<std::size_t>(index)];
        Channels channels;
        for (const BoneTrack& track : clip.tracks) {
          const std::string& bone = asset->boneNames[static_cast<std::size_t>(track.bone)];
          // A track without keys for a channel does not count as animating it.
          if (!track.positionKeys.empty()) channels.emplace(bone, 'p');
          if (!track.rotationKeys.empty()) channels.emplace(bone, 'r');
        }
        if (!first) first = channels;
        EXPECT_EQ(channels, *first) << file << ": clip \"" << clip.name << "\" differs from \""
                                    << asset->clips[static_cast<std::size_t>(clips.front())].name << "\"";
      }
    }
  }
}

// A runner animator with its bones bound, and the pose of a bone by name.
class RunnerAnimator {
 public:
  // Every bone is bound up front because Pose() uses the asset's bone index directly as an index
  // into the animator's pose.
  explicit RunnerAnimator(std::shared_ptr<const AnimatorControllerAsset> asset) : animator(std::move(asset)) {
    animator.BindAllBones();
  }
  // The name has to exist in the asset: the index that FindBone returns is used without a check.
  const BonePose& Pose(const std::string& bone) const {
    return animator.Pose()[static_cast<std::size_t>(animator.asset().FindBone(bone))];
  }
  // Advances in fixed steps of 1/64 s, so 32 frames are half a second. Events fired on the way
  // collect in the sink.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) animator.Update(kFrame, sink);
  }
  Animator animator;
  RecordingSink sink;
};

TEST_F(GameAnimationTest, EveryRunnerJumpLiftsTheHipsAndHandsControlBackOnceBeforeCheckingTheStop) {
  auto asset = Load("animation/runner.anim.json");
  ASSERT_TRUE(asset);
  for (int id = 0; id < 5; ++id) {
    SCOPED_TRACE("Jump " + std::to_string(id));
    RunnerAnimator runner(asset);
    runner.animator.SetFloat("Speed", 1.0f);
    // Half a second of running first, so that the jump starts from a moving runner and not from
    // the animator's first update.
    runner.Frames(32);
    // The id has to be in place before the update that acts on the trigger, because it selects
    // which of the five jump states is entered.
    runner.animator.SetInteger("Jump ID", id);
    runner.animator.SetTrigger("Jump");
    runner.Frames(1);
    EXPECT_TRUE(runner.animator.IsInState("Jump " + std::to_string(id)));
    float peak = 0.0f;
    for (int frame = 0; frame < 96; ++frame) {  // 1.5 s: the jump, its way back and some running
      runner.Frames(1);
      peak = std::max(peak, runner.Pose("Hips").position.y);
    }
    // Comparing the whole list checks order and count together: a repeated event, or one fired by
    // the running before or after the jump, would fail here.
    EXPECT_EQ(runner.sink.Take(), (std::vector<std::string>{"SwitchControll(1)", "CheckIfHadToStop()"}));
    // The hips run at a height of about 1.0, so a peak of 1.9 is a lift of roughly 0.9. The wider
    // tolerance on the final height leaves room for the bob of running.
    EXPECT_NEAR(peak, 1.9f, 0.05f);
    EXPECT_TRUE(runner.animator.IsInState("Locomotion"));
    EXPECT_NEAR(runner.Pose("Hips").position.y, 1.0f, 0.1f);
  }
}

TEST_F(GameAnimationTest, RunnerJumpTriggeredAgainWhilePlayingDoesNotRestart) {
  auto asset = Load("animation/runner.anim.json");
  ASSERT_TRUE(asset);
  RunnerAnimator runner(asset);
  runner.animator.SetInteger("Jump ID", 2);
  runner.animator.SetTrigger("Jump");
  // 24 frames are 0.375 s, well inside the 0.9 s jump, so the second trigger arrives while the
  // state is still playing.
  runner.Frames(24);
  const float before = runner.animator.NormalizedTime();
  runner.animator.SetTrigger("Jump");
  runner.Frames(1);
  EXPECT_TRUE(runner.animator.IsInState("Jump 2"));
  // A restart would have put the time back near zero, so a larger value shows that the jump simply
  // went on.
  EXPECT_GT(runner.animator.NormalizedTime(), before);
  // 24 + 1 + 33 = 58 frames, about 0.906 s in all. A jump restarted by the second trigger would be
  // only some 0.53 s in by now.
  runner.Frames(33);  // to the end of the 0.9 s jump
  EXPECT_EQ(runner.sink.Take(), (std::vector<std::string>{"SwitchControll(1)", "CheckIfHadToStop()"}));
}

TEST_F(GameAnimationTest, RunnerClimbsAndDancesWhileItsFlagsAreSet) {
  auto asset = Load("animation/runner.anim.json");
  ASSERT_TRUE(asset);
  const std::pair<const char*, const char*> cases[] = {{"On Ladder", "Climb"}, {"isDancing", "Dance"}};
  for (const auto& [flag, state] : cases) {
    SCOPED_TRACE(flag);
    // Each flag gets a fresh animator, so nothing set for one case reaches the next.
    RunnerAnimator runner(asset);
    runner.animator.SetBool(flag, true);
    runner.Frames(32);
    EXPECT_TRUE(runner.animator.IsInState(state));
    // A further second, 1.5 s in total, after which the state must still be active because the
    // flag is still set.
    runner.Frames(64);
    EXPECT_TRUE(runner.animator.IsInState(state)) << "it loops";
    runner.animator.SetBool(flag, false);
    runner.Frames(32);
    EXPECT_TRUE(runner.animator.IsInState("Locomotion"));
    // Climbing and dancing must not fire events, since the jump events are what hand control back
    // to the player.
    EXPECT_TRUE(runner.sink.Take().empty());
  }
}

TEST_F(GameAnimationTest, RunnerLegsSwingAndHipsBobWithSpeedAndRestWhenStill) {
  auto asset = Load("animation/runner.anim.json");
  ASSERT_TRUE(asset);
  struct Swing {
    float leg = 0.0f;  // widest angle between two poses of the left thigh over the sample, degrees
    float bob = 0.0f;  // height range of the hips, units
  };
  auto measure = [&](float speed) {
    RunnerAnimator runner(asset);
    runner.animator.SetFloat("Speed", speed);
    // One update before sampling, so that the reference rotation comes from an evaluated pose.
    runner.Frames(1);
    const glm::quat start = runner.Pose("UpperLeg.L").rotation;
    // Both limits start far outside the hips' height of about 1, so the first sample replaces
    // them.
    float low = 10.0f;
    float high = -10.0f;
    Swing swing;
    for (int frame = 0; frame < 64; ++frame) {
      runner.Frames(1);
      // The angle is taken against the start pose, so the figure depends on where in the stride
      // sampling began.
      swing.leg = std::max(swing.leg, AngleBetween(start, runner.Pose("UpperLeg.L").rotation));
      low = std::min(low, runner.Pose("Hips").position.y);
      high = std::max(high, runner.Pose("Hips").position.y);
    }
    swing.bob = high - low;
    return swing;
  };
  // The limits for running and standing lie far apart, so small edits to the clips pass, while a
  // blend that ignores Speed fails one side or the other.
  const Swing running = measure(1.0f);
  EXPECT_GT(running.leg, 60.0f);
  EXPECT_GT(running.bob, 0.08f);
  const Swing still = measure(0.0f);
  EXPECT_LT(still.leg, 5.0f);
  EXPECT_LT(still.bob, 0.03f);
}

TEST_F(GameAnimationTest, InterfaceControllersMoveOnTheirTriggers) {
  struct Case {
    const char* file;
    const char* trigger;
    const char* entered;  // right after the trigger
    const char* settled;  // a second later
  };
  const Case cases[] = {
      {"animation/ui_transition.anim.json", "Load", "Closing", "Closing"},
      {"animation/ui_gameover.anim.json", "Open", "Shown", "Shown"},
      {"animation/ui_shop.anim.json", "Swipe", "Swipe", "Idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto asset = Load(c.file);
    ASSERT_TRUE(asset);
    // Nothing in the helper is specific to the runner; it serves here for binding and stepping
    // interface controllers.
    RunnerAnimator ui(asset);
    ui.Frames(10);
    ui.animator.SetTrigger(c.trigger);
    ui.Frames(1);
    EXPECT_TRUE(ui.animator.IsInState(c.entered));
    // One second separates states that hold from those that return: Closing and Shown must stay,
    // while Swipe has to fall back to Idle without another trigger.
    ui.Frames(64);
    EXPECT_TRUE(ui.animator.IsInState(c.settled));
  }
}

class GameAnimationSceneTest : public ::testing::Test {
 protected:
  GameAnimationSceneTest() : scene(TR_ASSETS_DIR) {}
  AnimationScene scene;
};

TEST_F(GameAnimationSceneTest, SpikesComeOutQuicklyWhileActiveAndHideAgain) {
  SceneObject* spikes = scene.Spawn(
      {{"name", "Spikes"},
       {"components", json::array({{{"type", "AnimationController"}, {"controller", "animation/spikes.anim.json"}},
                                   {{"type", "ParameterSetter"}, {"parameter", "Active"}, {"at", 0.25}}})},
       {"children", json::array({{{"name", "Blades"}}})}});
  ASSERT_NE(spikes, nullptr) << scene.errors.ToString();
  Transform& blades = *FindBone(spikes->transform(), "Blades");
  AnimationController& controller = *spikes->GetComponent<AnimationController>();
  // A single frame must already place the blades at their hidden height, or they would be seen
  // extended when the level starts.
  scene.Frames(1);
  EXPECT_FLOAT_EQ(blades.localPosition().y, -0.6f) << "hidden from the start";
  scene.Frames(15);  // game time 0.25: the setter's frame call comes before animation
  EXPECT_TRUE(controller.IsInState("Out"));
  // The 0.17 s is the limit for coming out: the blades must have reached full height by then, and
  // the way back gets 0.2 s.
  scene.Simulate(0.17f);
  EXPECT_NEAR(blades.localPosition().y, 0.0f, 1e-4f);
  controller.SetBool("Active", false);
  scene.Simulate(0.2f);
  EXPECT_TRUE(controller.IsInState("In"));
  EXPECT_NEAR(blades.localPosition().y, -0.6f, 1e-4f);
}

TEST_F(GameAnimationSceneTest, PendulumSwingsSixtyTwoDegreesEachWayAndSlowsAtTheEnds) {
  SceneObject* pendulum = scene.Spawn(
      {{"name", "Pendulum"},
       {"components", json::array({{{"type", "AnimationController"}, {"controller", "animation/pendulum.anim.json"}}})},
       {"children", json::array({{{"name", "Arm"}}})}});
  ASSERT_NE(pendulum, nullptr) << scene.errors.ToString();
  AnimationController& controller = *pendulum->GetComponent<AnimationController>();
  EXPECT_TRUE(controller.IsInState("Action"));
  Transform& arm = *FindBone(pendulum->transform(), "Arm");
  // Play moves to the given time and an advance of zero evaluates the pose without adding any. The
  // lambda returns the rotation by value, which matters below where two calls feed one comparison
  // and the second call moves the same arm.
  auto angleAt = [&](float normalizedTime) {
    controller.Play("Action", 0, normalizedTime);
    controller.Advance(0.0f);
    return arm.localRotation();
  };
  const std::pair<float, float> expected[] = {{0.0f, -62.0f}, {0.25f, 0.0f}, {0.5f, 62.0f}, {0.75f, 0.0f}};
  for (const auto& [time, degrees] : expected) {
    EXPECT_LT(AngleBetween(angleAt(time), EulerDegrees({0, 0, degrees})), 0.5f) << "at " << time;
  }
  // Half a cycle covers 124 degrees, so at constant speed a step of 0.02 would turn about 5
  // degrees anywhere. Requiring the step at the turn to be under half the one through the middle
  // rules out such linear motion.
  const float step = 0.02f;
  const float nearEnd = AngleBetween(angleAt(0.5f), angleAt(0.5f + step));
  const float middle = AngleBetween(angleAt(0.25f), angleAt(0.25f + step));
  EXPECT_LT(nearEnd, middle * 0.5f) << "it eases into the turn";
}

TEST_F(GameAnimationSceneTest, GameOverButtonShowsTheScreenOnce) {
  SceneObject* screen = scene.Spawn(
      {{"name", "GameOver"},
       {"components", json::array({{{"type", "AnimationController"}, {"controller", "animation/ui_gameover.anim.json"}},
                                   {{"type", "Listener"}}})}});
  ASSERT_NE(screen, nullptr) << scene.errors.ToString();
  scene.Frames(10);
  const Listener& listener = *screen->GetComponent<Listener>();
  EXPECT_TRUE(listener.calls.empty());
  // Calls the operation by name with a text argument, the way a button set up in data does.
  EXPECT_TRUE(scene.engine().registry().Invoke(*screen->GetComponent<AnimationController>(), "SetTrigger",
                                               OperationArg::Text("Open")));
  scene.Frames(60);
  // Ten idle frames pass before the trigger, so the event belongs to frame 11. The frames that
  // follow must not fire it again.
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"ShowScreen()@11"}));
}

}  // namespace
}  // namespace tr::test

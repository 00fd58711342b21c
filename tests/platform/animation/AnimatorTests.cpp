/*
 * Builds small controllers from inline JSON and drives an Animator through them with hand-picked
 * frame times, checking the state, normalised time, parameters or bone pose it ends up with. The
 * expected numbers rest on the order inside one Update: transitions are checked first against the
 * time already reached, then the current state advances, then bound bones are sampled. An update
 * of zero seconds therefore fires due transitions and refreshes the pose without moving time. The
 * pose tests share one controller and must bind bones before they read one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AnimatorTestSupport.h"
#include "platform/animation/Animator.h"

namespace tr {
namespace {

using nlohmann::json;
using test::ParseController;
using test::RecordingSink;

// States A and B on one looping one-second clip, with one transition A -> B.
json TwoStates(json parameters, json transition) {
  // A comes first in the list, so the layer starts there. Both states play the same clip, which
  // leaves the state name as the sign that the transition fired.
  json doc = R"({
    "clips": [{"name": "Clip", "length": 1, "loop": true}],
    "layers": [{"states": [{"name": "A", "clip": "Clip"}, {"name": "B", "clip": "Clip"}]}]
  })"_json;
  doc["parameters"] = std::move(parameters);
  // The transition was passed by value, so adding its target here leaves the caller's JSON
  // unchanged.
  transition["to"] = "B";
  // The explicit json::array keeps this a list of one transition; plain braces around a single
  // json value may be read as a copy of that value instead.
  doc["layers"][0]["states"][0]["transitions"] = json::array({transition});
  return doc;
}

// A braced list of pairs that each start with a string becomes a JSON object, here one without a
// threshold, as the If and IfNot modes use it.
json Condition(const char* parameter, const char* mode) { return {{"parameter", parameter}, {"mode", mode}}; }
// The threshold is written as a floating-point number for int parameters too: 2 goes into the
// document as 2.0 and must still equal an int parameter set to 2.
json Condition(const char* parameter, const char* mode, double threshold) {
  return {{"parameter", parameter}, {"mode", mode}, {"threshold", threshold}};
}

// One parameter of each type. The bool "B" and the state "B" of TwoStates are looked up
// separately, so the shared name does no harm.
const json kAllTypes = R"([
  {"name": "F", "type": "float"}, {"name": "I", "type": "int"},
  {"name": "B", "type": "bool"}, {"name": "T", "type": "trigger"}
])"_json;

// Each row sets at most one parameter and says whether A -> B fires. The rows around a threshold
// fix the comparisons as strict: with 0.5, Greater accepts 0.6 and Less accepts 0.4, but neither
// accepts 0.5 itself.
TEST(Animator, ConditionsCompareParametersAsTheirModeSays) {
  struct Case {
    const char* what;
    json condition;
    std::function<void(Animator&)> set;
    bool fires;
  } cases[] = {
      {"float above", Condition("F", "Greater", 0.5), [](Animator& a) { a.SetFloat("F", 0.6f); }, true},
      {"float equal is not above", Condition("F", "Greater", 0.5), [](Animator& a) { a.SetFloat("F", 0.5f); }, false},
      {"float below", Condition("F", "Less", 0.5), [](Animator& a) { a.SetFloat("F", 0.4f); }, true},
      {"float equal is not below", Condition("F", "Less", 0.5), [](Animator& a) { a.SetFloat("F", 0.5f); }, false},
      {"int above", Condition("I", "Greater", 2), [](Animator& a) { a.SetInteger("I", 3); }, true},
      {"int equal is not above", Condition("I", "Greater", 2), [](Animator& a) { a.SetInteger("I", 2); }, false},
      {"int below", Condition("I", "Less", 2), [](Animator& a) { a.SetInteger("I", 1); }, true},
      {"int equals", Condition("I", "Equals", 2), [](Animator& a) { a.SetInteger("I", 2); }, true},
      {"int differs from Equals", Condition("I", "Equals", 2), [](Animator& a) { a.SetInteger("I", 3); }, false},
      {"int not equal", Condition("I", "NotEqual", 2), [](Animator& a) { a.SetInteger("I", -2); }, true},
      {"int equal fails NotEqual", Condition("I", "NotEqual", 2), [](Animator& a) { a.SetInteger("I", 2); }, false},
      {"bool set", Condition("B", "If"), [](Animator& a) { a.SetBool("B", true); }, true},
      {"bool unset", Condition("B", "If"), [](Animator&) {}, false},
      {"bool IfNot while unset", Condition("B", "IfNot"), [](Animator&) {}, true},
      {"bool IfNot while set", Condition("B", "IfNot"), [](Animator& a) { a.SetBool("B", true); }, false},
      {"trigger set", Condition("T", "If"), [](Animator& a) { a.SetTrigger("T"); }, true},
      {"trigger reset again", Condition("T", "If"),
       [](Animator& a) {
         // Set and reset happen with no update between them, so the transition check must find
         // nothing pending.
         a.SetTrigger("T");
         a.ResetTrigger("T");
       },
       false},
      {"trigger unset", Condition("T", "If"), [](Animator&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh animator for every row keeps a parameter set by one case from firing the next.
    Animator animator(ParseController(TwoStates(kAllTypes, {{"conditions", {c.condition}}})));
    RecordingSink sink;
    c.set(animator);
    // One update is enough, because conditions are checked before time moves and the transition
    // has no exit time to wait for.
    animator.Update(0.1f, sink);
    EXPECT_EQ(animator.CurrentStateName(), c.fires ? "B" : "A");
  }
}

TEST(Animator, EveryConditionOfATransitionMustHold) {
  Animator animator(
      ParseController(TwoStates(kAllTypes, {{"conditions", {Condition("B", "If"), Condition("F", "Greater", 1.0)}}})));
  RecordingSink sink;
  // The bool stays true across both updates, so the second one only lacks F. A trigger in its
  // place would not show whether the failed first attempt had used it up.
  animator.SetBool("B", true);
  animator.Update(0.1f, sink);
  EXPECT_TRUE(animator.IsInState("A"));
  animator.SetFloat("F", 2.0f);
  animator.Update(0.1f, sink);
  EXPECT_TRUE(animator.IsInState("B"));
}

TEST(Animator, ATriggerStaysSetUntilATransitionUsesItThenIsConsumedOnce) {
  // A -> B and B -> A on the same trigger, but B only leaves after half a pass.
  json doc = TwoStates(R"([{"name": "Go", "type": "trigger"}])"_json, {{"conditions", {Condition("Go", "If")}}});
  // B's way back needs both the trigger and half a pass. On the one-second clip that is 0.5 s,
  // counted from the moment B was entered.
  doc["layers"][0]["states"][1]["transitions"] =
      json::array({{{"to", "A"}, {"exitTime", 0.5}, {"conditions", {Condition("Go", "If")}}}});
  Animator animator(ParseController(doc));
  RecordingSink sink;

  animator.SetTrigger("Go");
  animator.Update(0.1f, sink);
  EXPECT_TRUE(animator.IsInState("B"));
  // GetBool also reads triggers: true while one is pending, false once a transition has used it.
  EXPECT_FALSE(animator.GetBool("Go")) << "firing A -> B consumed the trigger";
  animator.Update(1.0f, sink);
  EXPECT_TRUE(animator.IsInState("B")) << "a consumed trigger does not fire B -> A as well";

  // A second animator starts over from A with no trigger pending, so nothing from the first run
  // affects the timing below.
  Animator waiting(ParseController(doc));
  waiting.SetTrigger("Go");
  waiting.Update(0.1f, sink);   // A -> B
  waiting.SetTrigger("Go");     // set before B may leave: kept until the exit time allows B -> A
  waiting.Update(0.25f, sink);  // B reaches 0.35
  EXPECT_TRUE(waiting.IsInState("B"));
  // A transition held back by its exit time must leave the trigger pending. Consuming it on the
  // failed attempt would lose the request made before B was allowed to leave.
  EXPECT_TRUE(waiting.GetBool("Go"));
  waiting.Update(0.1f, sink);  // checked at 0.35: still early
  EXPECT_TRUE(waiting.IsInState("B"));
  waiting.Update(0.1f, sink);  // checked at 0.45: still early
  EXPECT_TRUE(waiting.IsInState("B"));
  waiting.Update(0.1f, sink);  // checked at 0.55
  EXPECT_TRUE(waiting.IsInState("A"));
  EXPECT_FALSE(waiting.GetBool("Go"));
}

TEST(Animator, ExitTimeWaitsForTheCurrentStatesNormalisedTime) {
  // A plays a two-second clip that stops at its end; B follows at exit time 0.5 with no condition.
  Animator stops(ParseController(R"({
    "clips": [{"name": "Once", "length": 2}, {"name": "Loop", "length": 1, "loop": true}],
    "layers": [{"states": [
      {"name": "A", "clip": "Once", "transitions": [{"to": "B", "exitTime": 0.5}]},
      {"name": "B", "clip": "Loop", "transitions": [{"to": "A", "exitTime": 2.5}]}]}]
  })"_json));
  RecordingSink sink;
  stops.Update(0.75f, sink);  // A at 0.375
  stops.Update(0.5f, sink);   // checked at 0.375, then A reaches 0.625
  EXPECT_TRUE(stops.IsInState("A"));
  stops.Update(0.0f, sink);  // transitions are checked before time moves, against the time reached so far
  EXPECT_TRUE(stops.IsInState("B"));
  // B starts from zero. The 0.125 by which A had overshot its exit time is not carried over.
  EXPECT_FLOAT_EQ(stops.NormalizedTime(), 0.0f);

  // A looping state counts its passes: exit time 2.5 waits two and a half loops.
  stops.Update(2.25f, sink);
  // B stands at 2.25 passes here, short of 2.5, so it stays. The next half second takes it to 2.75
  // and the zero-length update after that lets it leave. If the time wrapped at each loop, 2.5
  // could never be reached.
  stops.Update(0.0f, sink);
  EXPECT_TRUE(stops.IsInState("B"));
  stops.Update(0.5f, sink);
  stops.Update(0.0f, sink);
  EXPECT_TRUE(stops.IsInState("A"));
}

TEST(Animator, AnyStateTransitionsWinAndDoNotRestartTheirTargetUnlessAsked) {
  // The parameters are bools because they stay true after a transition fires. A trigger would be
  // consumed the first time, and the question of restarting Tumble would not come up again.
  const json doc = R"({
    "parameters": [{"name": "Hit", "type": "bool"}, {"name": "Go", "type": "bool"}],
    "clips": [{"name": "Clip", "length": 1, "loop": true}],
    "layers": [{"states": [
        {"name": "Run", "clip": "Clip",
         "transitions": [{"to": "Wait", "conditions": [{"parameter": "Go", "mode": "If"}]}]},
        {"name": "Wait", "clip": "Clip"},
        {"name": "Tumble", "clip": "Clip"}],
      "anyState": [{"to": "Tumble", "conditions": [{"parameter": "Hit", "mode": "If"}]}]}]
  })"_json;
  Animator animator(ParseController(doc));
  RecordingSink sink;
  animator.SetBool("Go", true);
  animator.SetBool("Hit", true);
  // Run -> Wait and the any-state transition both hold in this update. Checking the state's own
  // transitions first would end in Wait.
  animator.Update(0.1f, sink);
  EXPECT_TRUE(animator.IsInState("Tumble")) << "any-state transitions are checked first";
  animator.Update(0.3f, sink);
  animator.Update(0.1f, sink);
  EXPECT_TRUE(animator.IsInState("Tumble"));
  // Tumble has run 0.1 + 0.3 + 0.1 s of a one-second clip. A restart in the last update would
  // leave it at 0.1. The tolerance covers the rounding of those sums.
  EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-6f) << "Hit staying true does not restart Tumble";

  json restarting = doc;
  restarting["layers"][0]["anyState"][0]["canTransitionToSelf"] = true;
  Animator again(ParseController(restarting));
  again.SetBool("Hit", true);
  again.Update(0.3f, sink);
  again.Update(0.1f, sink);
  EXPECT_TRUE(again.IsInState("Tumble"));
  // The first update brings Tumble to 0.3. The second sends it back to zero before adding its own
  // 0.1; without the restart this would read 0.4.
  EXPECT_NEAR(again.NormalizedTime(), 0.1f, 1e-6f) << "restarted at the start of this update";
}

TEST(Animator, PlayJumpsToAStateAtANormalisedTime) {
  Animator animator(ParseController(R"({
    "clips": [{"name": "Loop", "length": 2, "loop": true}, {"name": "Once", "length": 1}],
    "layers": [{"states": [{"name": "Idle", "clip": "Loop"}, {"name": "Jump", "clip": "Once"}]},
               {"name": "Face", "states": [{"name": "Blink", "clip": "Loop"}]}]
  })"_json));
  std::vector<std::string> warnings;
  animator.SetWarningHandler([&](const std::string& m) { warnings.push_back(m); });
  RecordingSink sink;

  // Play takes effect at once: the state and time are checked before any update runs.
  EXPECT_TRUE(animator.Play("Jump", 0, 0.25f));
  EXPECT_TRUE(animator.IsInState("Jump"));
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f);
  // Half a second of the one-second clip adds 0.5 to the starting 0.25.
  animator.Update(0.5f, sink);
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.75f);
  EXPECT_TRUE(animator.Play("Jump", 0, 3.0f));
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.0f) << "a state that stops cannot start past its end";
  // The start time counts passes, not seconds, so 2.5 on this two-second clip means two full loops
  // and a half.
  EXPECT_TRUE(animator.Play("Idle", 0, 2.5f));
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 2.5f) << "a looping state may start in a later pass";
  // Layers keep their own state and time. NormalizedTime without an argument reads layer 0, so
  // layer 1 has to be named.
  EXPECT_TRUE(animator.Play("Blink", 1, 0.5f));
  EXPECT_FLOAT_EQ(animator.NormalizedTime(1), 0.5f);

  // A failed Play returns false and leaves the layer in the state it had. The same call is made
  // twice because the second must not add another warning.
  EXPECT_FALSE(animator.Play("Fly"));
  EXPECT_FALSE(animator.Play("Fly"));
  EXPECT_FALSE(animator.Play("Idle", 2));
  EXPECT_TRUE(animator.IsInState("Idle"));
  // Messages begin with the name given to Parse, and a layer without a name is reported by its
  // index as "Layer 0".
  EXPECT_EQ(warnings,
            (std::vector<std::string>{"test.anim.json: Play(\"Fly\", layer 0): unknown state in layer \"Layer 0\"",
                                      "test.anim.json: Play(\"Idle\", layer 2): no such layer; the controller has 2"}));
}

TEST(Animator, UnknownOrMistypedParametersAreIgnoredAndReportedOnce) {
  Animator animator(ParseController(TwoStates(kAllTypes, {{"conditions", {Condition("B", "If")}}})));
  std::vector<std::string> warnings;
  animator.SetWarningHandler([&](const std::string& m) { warnings.push_back(m); });
  // Repeating each mistake for three frames shows that warnings are reported once per mistake, not
  // per frame: nine bad calls leave three messages.
  for (int frame = 0; frame < 3; ++frame) {
    animator.SetFloat("Sped", 1.0f);
    animator.SetTrigger("B");
    // A getter of the wrong type returns zero and does not convert the stored value.
    EXPECT_EQ(animator.GetInteger("F"), 0);
  }
  // SetTrigger on a bool must not fall back to setting it, or a mistyped call would fire the A ->
  // B transition.
  EXPECT_FALSE(animator.GetBool("B"));
  EXPECT_EQ(warnings,
            (std::vector<std::string>{"test.anim.json: SetFloat(\"Sped\"): unknown parameter",
                                      "test.anim.json: SetTrigger(\"B\"): \"B\" is a bool parameter, not a trigger",
                                      "test.anim.json: GetInteger(\"F\"): \"F\" is a float parameter, not an int"}));
}

TEST(Animator, ParametersStartAtTheirDefaultsAndPreHashedIdsReachThem) {
  Animator animator(ParseController(TwoStates(R"([
      {"name": "Speed", "type": "float", "default": 1.5}, {"name": "Lane", "type": "int", "default": 3},
      {"name": "Grounded", "type": "bool", "default": true}, {"name": "Jump", "type": "trigger"}])"_json,
                                              {{"conditions", {Condition("Jump", "If")}}})));
  EXPECT_EQ(animator.GetFloat("Speed"), 1.5f);
  EXPECT_EQ(animator.GetInteger("Lane"), 3);
  EXPECT_TRUE(animator.GetBool("Grounded"));
  EXPECT_FALSE(animator.GetBool("Jump"));

  // Being constexpr, the ids are built at compile time from the name. They must reach the same
  // parameters as the plain strings do, so the checks below set by one form and read by the other.
  static constexpr AnimatorParameterId kSpeed("Speed");
  static constexpr AnimatorParameterId kJump("Jump");
  animator.SetFloat(kSpeed, 4.0f);
  animator.SetTrigger(kJump);
  EXPECT_EQ(animator.GetFloat("Speed"), 4.0f);
  EXPECT_TRUE(animator.GetBool(kJump));

  RecordingSink sink;
  animator.Update(0.1f, sink);
  // By now Jump has moved the animator to B, B has advanced, and Speed is 4. Reset has to undo all
  // three: the parameter default, the starting state and the time.
  animator.Reset();
  EXPECT_EQ(animator.GetFloat(kSpeed), 1.5f);
  EXPECT_TRUE(animator.IsInState("A"));
  EXPECT_EQ(animator.NormalizedTime(), 0.0f);
}

TEST(Animator, SpeedAndSpeedParameterScalePlayback) {
  Animator animator(ParseController(R"({
    "parameters": [{"name": "Pace", "type": "float", "default": 2}],
    "clips": [{"name": "Clip", "length": 4, "loop": true}],
    "layers": [{"states": [{"name": "Run", "clip": "Clip", "speed": 0.5, "speedParameter": "Pace"}]}]
  })"_json));
  RecordingSink sink;
  animator.Update(1.0f, sink);
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f);  // 1 s x 0.5 x 2 over a 4 s clip
  animator.SetFloat("Pace", -3.0f);
  animator.Update(1.0f, sink);
  // Applied as it stands, the pace would move time by 1 x 0.5 x -3 / 4 = -0.375. The rate is held
  // at zero instead.
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f) << "a negative pace holds still rather than rewinding";
}

// Hips height is 1 in "Low" and 3 in "High"; only "High" turns the Arm, by 90 degrees of yaw.
json PoseController() {
  // Every track has a single key, so a clip gives the same pose at any time. A height between 1
  // and 3 can therefore come only from blending, and it gives the weight directly: 1.5 means a
  // quarter of High.
  return R"({
    "parameters": [{"name": "Speed", "type": "float"}, {"name": "Go", "type": "trigger"}],
    "clips": [
      {"name": "Low", "length": 1, "loop": true, "tracks": {"Hips": {"position": [{"time": 0, "value": [0, 1, 0]}]}}},
      {"name": "High", "length": 3, "loop": true, "tracks": {
        "Hips": {"position": [{"time": 0, "value": [0, 3, 0]}]},
        "Arm": {"rotation": [{"time": 0, "value": [0, 90, 0]}]}}}
    ],
    "layers": [{"states": [
      {"name": "Low", "clip": "Low",
       "transitions": [{"to": "High", "duration": 0.5, "conditions": [{"parameter": "Go", "mode": "If"}]}]},
      {"name": "High", "clip": "High"},
      {"name": "Blend", "blend": {"parameter": "Speed",
                                  "clips": [{"clip": "Low", "threshold": 0}, {"clip": "High", "threshold": 2}]}}]}]
  })"_json;
}

const BonePose& Bone(const Animator& animator, const char* name) {
  // The index comes from the asset's own bone order, which matches the pose only after
  // BindAllBones. After BindBones with another list, this would read the wrong bone. The name must
  // be one the controller animates.
  return animator.Pose()[static_cast<std::size_t>(animator.asset().FindBone(name))];
}

float ArmYawDegrees(const Animator& animator) {
  // Turning the +Z axis and measuring it in the XZ plane gives the yaw: no rotation reads 0, and a
  // quarter turn carries (0, 0, 1) to (1, 0, 0), which reads 90.
  const glm::vec3 forward = Bone(animator, "Arm").rotation * glm::vec3(0, 0, 1);
  return glm::degrees(std::atan2(forward.x, forward.z));
}

TEST(Animator, ABlendStateMixesItsClipsByAFloatAndPacesByTheirLengths) {
  Animator animator(ParseController(PoseController()));
  animator.BindAllBones();
  RecordingSink sink;
  // No transition leads to Blend, so it has to be entered from code. The checks below mean nothing
  // if that fails, hence the ASSERT.
  ASSERT_TRUE(animator.Play("Blend"));
  struct Case {
    float speed;
    float hips;
    bool armAnimated;
  } cases[] = {{-1.0f, 1.0f, false}, {0.0f, 1.0f, false}, {0.5f, 1.5f, true}, {1.0f, 2.0f, true}, {5.0f, 3.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    animator.SetFloat("Speed", c.speed);
    // Speed 0.5 lies a quarter of the way between thresholds 0 and 2, giving 1 + 2 x 0.25 = 1.5.
    // Values outside the thresholds, -1 and 5, take the nearest clip alone. The zero-length update
    // resamples while keeping time at zero for the pacing check below.
    animator.Update(0.0f, sink);
    EXPECT_NEAR(Bone(animator, "Hips").position.y, c.hips, 1e-5f);
    // Only High turns the Arm, so wherever it counts at all the Arm takes its rotation unweakened.
    EXPECT_EQ(Bone(animator, "Arm").hasRotation, c.armAnimated);
  }
  // Halfway between a 1 s and a 3 s clip, one pass lasts 2 s.
  animator.SetFloat("Speed", 1.0f);
  animator.Update(1.0f, sink);
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);
}

TEST(Animator, ACrossFadeBlendsTheTwoStatesOverItsDuration) {
  Animator animator(ParseController(PoseController()));
  animator.BindAllBones();
  RecordingSink sink;
  animator.Update(0.0f, sink);
  EXPECT_FLOAT_EQ(Bone(animator, "Hips").position.y, 1.0f);

  animator.SetTrigger("Go");
  // The fade starts and advances within the same update, so 0.125 of its 0.5 has passed
  // afterwards. High is already the current state while Low is still fading out.
  animator.Update(0.125f, sink);
  EXPECT_TRUE(animator.IsInState("High"));
  EXPECT_TRUE(animator.IsInTransition());
  EXPECT_NEAR(Bone(animator, "Hips").position.y, 1.5f, 1e-5f);  // a quarter of the way from 1 to 3
  animator.Update(0.25f, sink);
  EXPECT_NEAR(Bone(animator, "Hips").position.y, 2.5f, 1e-5f);
  // The three steps are binary fractions that add up to exactly 0.5, so the fade ends in this
  // update and not one later through rounding.
  animator.Update(0.125f, sink);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_NEAR(Bone(animator, "Hips").position.y, 3.0f, 1e-5f);
  EXPECT_NEAR(ArmYawDegrees(animator), 90.0f, 1e-3f);

  // A CrossFade called from code does the same; Play cuts at once.
  ASSERT_TRUE(animator.CrossFade("Low", 1.0f));
  // Halfway from High at 3 back to Low at 1 gives 2.
  animator.Update(0.5f, sink);
  EXPECT_NEAR(Bone(animator, "Hips").position.y, 2.0f, 1e-5f);
  ASSERT_TRUE(animator.Play("High"));
  // Play drops the unfinished fade immediately, without waiting for an update.
  EXPECT_FALSE(animator.IsInTransition());
}

TEST(Animator, UpperLayersOverrideWhatTheyAnimateByTheirWeight) {
  json doc = PoseController();
  // The base layer stays in Low while this layer plays High, so the two disagree on the Hips and
  // only this one moves the Arm.
  doc["layers"].push_back(R"({"name": "Top", "weight": 0.25, "states": [{"name": "High", "clip": "High"}]})"_json);
  Animator animator(ParseController(doc));
  animator.BindAllBones();
  RecordingSink sink;
  animator.Update(0.0f, sink);
  EXPECT_NEAR(Bone(animator, "Hips").position.y, 1.5f, 1e-5f);  // 1 + (3 - 1) x 0.25
  EXPECT_NEAR(ArmYawDegrees(animator), 90.0f, 1e-3f) << "the base layer leaves the Arm to the top layer";

  animator.SetLayerWeight(1, 0.0f);
  animator.Update(0.0f, sink);
  EXPECT_NEAR(Bone(animator, "Hips").position.y, 1.0f, 1e-5f);
  // At weight zero the layer must not flag its channels either, since nothing below it animates
  // the Arm.
  EXPECT_FALSE(Bone(animator, "Arm").hasRotation);
  animator.SetLayerWeight(1, 1.0f);
  animator.Update(0.0f, sink);
  EXPECT_NEAR(Bone(animator, "Hips").position.y, 3.0f, 1e-5f);
  EXPECT_EQ(animator.LayerWeight(0), 1.0f);
}

TEST(Animator, BonesAreBoundByNameAndOnlyAnimatedChannelsAreFlagged) {
  Animator animator(ParseController(PoseController()));
  RecordingSink sink;
  animator.Update(0.1f, sink);
  EXPECT_TRUE(animator.Pose().empty()) << "nothing bound, nothing sampled";

  const std::vector<std::string> bones = {"Tail", "Hips", "Arm"};
  // Pose slot i now belongs to bones[i]. A name that no clip animates still takes a slot, which
  // keeps the later ones aligned with the caller's list.
  animator.BindBones(bones);
  animator.Update(0.1f, sink);
  ASSERT_EQ(animator.Pose().size(), 3u);
  EXPECT_FALSE(animator.Pose()[0].hasPosition || animator.Pose()[0].hasRotation) << "no clip moves the Tail";
  EXPECT_TRUE(animator.Pose()[1].hasPosition);
  EXPECT_FALSE(animator.Pose()[1].hasRotation);
  EXPECT_FALSE(animator.Pose()[2].hasRotation) << "Low leaves the Arm alone";
}

TEST(Animator, ADisabledAnimatorHoldsStillAndDrivesNoBones) {
  Animator animator(ParseController(PoseController()));
  animator.BindAllBones();
  RecordingSink sink;
  animator.Update(0.25f, sink);
  animator.SetEnabled(false);
  // Disabling clears the channel flags at once, before any further update, so a reader of the pose
  // stops driving the bone straight away.
  EXPECT_FALSE(Bone(animator, "Hips").hasPosition);
  animator.SetTrigger("Go");
  animator.Update(1.0f, sink);
  EXPECT_TRUE(animator.IsInState("Low")) << "no transitions while disabled";
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f);
  EXPECT_FALSE(Bone(animator, "Hips").hasPosition);

  animator.SetEnabled(true);
  // No time passes here, so the change to High can only come from the trigger that was set while
  // disabled.
  animator.Update(0.0f, sink);
  EXPECT_TRUE(animator.IsInState("High")) << "the trigger set meanwhile is still pending";
  EXPECT_TRUE(Bone(animator, "Hips").hasPosition);
}

}  // namespace
}  // namespace tr

/*
 * Steps an animator by chosen amounts of time and compares the exact list of events that reaches
 * the sink. Each test builds its own animator from one shared controller, usually picks a state
 * with Play, advances with Update or Simulate and then empties the sink with Take, so a check sees
 * only what fired since the one before. Two sinks instead act on the animator from inside the
 * callback, to pin down what happens to events still waiting.
 */
#include <gtest/gtest.h>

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
using test::Simulate;
using Fired = std::vector<std::string>;

// One-second clips unless noted. "Run" is the default state.
json EventController() {
  // Event times are fractions of the clip, not seconds: Apex at 0.5 in the half-second Jump comes
  // 0.25 s after the start. Jump is the one clip without "loop", so its time stops at 1.
  return R"({
    "parameters": [{"name": "Speed", "type": "float"}],
    "clips": [
      {"name": "Run", "length": 1, "loop": true,
       "events": [{"time": 0.25, "function": "Step", "int": 0}, {"time": 0.75, "function": "Step", "int": 1}]},
      {"name": "Idle", "length": 1, "loop": true},
      {"name": "Edges", "length": 1, "loop": true,
       "events": [{"time": 0, "function": "Start"}, {"time": 1, "function": "End"}]},
      {"name": "Wrap", "length": 1, "loop": true,
       "events": [{"time": 0.1, "function": "Early"}, {"time": 0.95, "function": "Late"}]},
      {"name": "Jump", "length": 0.5,
       "events": [{"time": 0.5, "function": "Apex", "float": 1.5},
                  {"time": 1, "function": "Landed", "string": "ground"}]}
    ],
    "layers": [{"defaultState": "Run", "states": [
      {"name": "Run", "clip": "Run"},
      {"name": "Edges", "clip": "Edges"},
      {"name": "Wrap", "clip": "Wrap"},
      {"name": "Jump", "clip": "Jump", "transitions": [{"to": "Run", "exitTime": 0.9, "duration": 0.25}]},
      {"name": "Move", "blend": {"parameter": "Speed",
                                 "clips": [{"clip": "Idle", "threshold": 0}, {"clip": "Run", "threshold": 1}]}}]}]
  })"_json;
}

const Fired kTwoSteps = {"Step(0)", "Step(1)"};

TEST(AnimatorEvents, SmallStepsFireEachEventOncePerPass) {
  Animator animator(ParseController(EventController()));
  RecordingSink sink;
  Simulate(animator, sink, 2.0f);
  EXPECT_EQ(sink.Take(), (Fired{"Step(0)", "Step(1)", "Step(0)", "Step(1)"}));
}

TEST(AnimatorEvents, ABigStepFiresEverythingItCrossesOncePerLoopInOrder) {
  Animator animator(ParseController(EventController()));
  RecordingSink sink;
  animator.Update(0.5f, sink);
  EXPECT_EQ(sink.Take(), (Fired{"Step(0)"}));
  animator.Update(0.5f, sink);
  EXPECT_EQ(sink.Take(), (Fired{"Step(1)"}));
  // Time goes from 1 to 4 in one step. The three passes must come out one after another, not
  // grouped by event.
  animator.Update(3.0f, sink);
  EXPECT_EQ(sink.Take(), (Fired{"Step(0)", "Step(1)", "Step(0)", "Step(1)", "Step(0)", "Step(1)"}));
  animator.Update(0.0f, sink);
  EXPECT_TRUE(sink.Take().empty()) << "an update that does not move time fires nothing";
}

TEST(AnimatorEvents, ALoopWrapFiresTheRestOfThePassThenTheStartOfTheNext) {
  Animator animator(ParseController(EventController()));
  RecordingSink sink;
  ASSERT_TRUE(animator.Play("Wrap", 0, 0.9f));
  // From 0.9 to 1.2 the step crosses Late at 0.95 and then Early of the next pass at 1.1.
  animator.Update(0.3f, sink);
  EXPECT_EQ(sink.Take(), (Fired{"Late()", "Early()"}));
  EXPECT_NEAR(animator.NormalizedTime(), 1.2f, 1e-6f);
}

TEST(AnimatorEvents, EventsAtZeroAndOneOfALoopFireOncePerPass) {
  // Both ways of advancing must give the same list, or the events a game sees would depend on its
  // frame rate.
  for (const bool oneBigStep : {false, true}) {
    SCOPED_TRACE(oneBigStep ? "one 2.5 s update" : "frame by frame");
    Animator animator(ParseController(EventController()));
    RecordingSink sink;
    ASSERT_TRUE(animator.Play("Edges"));
    if (oneBigStep) {
      animator.Update(2.5f, sink);
    } else {
      Simulate(animator, sink, 2.5f);
    }
    // Start fires when the state starts and at each wrap; End at the close of each finished pass, before the
    // Start it shares that moment with.
    EXPECT_EQ(sink.Take(), (Fired{"Start()", "End()", "Start()", "End()", "Start()"}));
  }
}

TEST(AnimatorEvents, AClipThatStopsFiresItsEndEventOnceWhenItGetsThere) {
  Animator animator(ParseController(EventController()));
  RecordingSink sink;
  ASSERT_TRUE(animator.Play("Jump"));
  animator.Update(0.2f, sink);
  EXPECT_TRUE(sink.Take().empty());
  animator.Update(0.2f, sink);  // 0.8, past the apex but short of the end
  EXPECT_EQ(sink.Take(), (Fired{"Apex(1.5)"}));
  animator.Update(0.3f, sink);  // overshoots the end: time holds at 1
  EXPECT_EQ(sink.Take(), (Fired{"Landed(\"ground\")"}));
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.0f);

  Animator oneStep(ParseController(EventController()));
  ASSERT_TRUE(oneStep.Play("Jump"));
  oneStep.Update(5.0f, sink);
  EXPECT_EQ(sink.Take(), (Fired{"Apex(1.5)", "Landed(\"ground\")"}));
}

TEST(AnimatorEvents, PlayStartsAtItsTimeWithoutFiringWhatCameBefore) {
  Animator animator(ParseController(EventController()));
  RecordingSink sink;
  ASSERT_TRUE(animator.Play("Run", 0, 0.5f));
  animator.Update(0.1f, sink);
  EXPECT_TRUE(sink.Take().empty()) << "the step at 0.25 lies before the start";
  animator.Update(0.2f, sink);
  EXPECT_EQ(sink.Take(), (Fired{"Step(1)"}));

  // Playing the state that is already running moves it back to 0.25. The first update after Play
  // counts the start time itself as reached, even with a zero step; the second must not count it
  // again.
  ASSERT_TRUE(animator.Play("Run", 0, 0.25f));
  animator.Update(0.0f, sink);
  EXPECT_EQ(sink.Take(), (Fired{"Step(0)"})) << "an event exactly at the start time fires";
  animator.Update(0.0f, sink);
  EXPECT_TRUE(sink.Take().empty());
}

TEST(AnimatorEvents, ADisabledAnimatorFiresNothing) {
  Animator animator(ParseController(EventController()));
  RecordingSink sink;
  animator.SetEnabled(false);
  // The 2 s spent disabled are not caught up later: the next 0.3 s fire one step, not the four of
  // two whole passes as well.
  animator.Update(2.0f, sink);
  EXPECT_TRUE(sink.Take().empty());
  animator.SetEnabled(true);
  animator.Update(0.3f, sink);
  EXPECT_EQ(sink.Take(), (Fired{"Step(0)"})) << "carries on from where it stopped";
}

// Disables its animator on the first event, as a tumble handler would.
class DisablingSink : public AnimationEventSink {
 public:
  explicit DisablingSink(Animator& animator) : animator_(animator) {}
  void OnAnimationEvent(const AnimationEvent& event) override {
    fired.push_back(test::Describe(event));
    animator_.SetEnabled(false);
  }
  Fired fired;

 private:
  Animator& animator_;
};

TEST(AnimatorEvents, DisablingFromAHandlerStopsTheRestOfThatUpdatesEvents) {
  Animator animator(ParseController(EventController()));
  DisablingSink sink(animator);
  // The step crosses 0.25 and 0.75, so Step(1) is already due when the handler disables the
  // animator, and it has to be dropped.
  animator.Update(1.0f, sink);
  EXPECT_EQ(sink.fired, (Fired{"Step(0)"}));
}

TEST(AnimatorEvents, BothStatesOfACrossFadeFireTheirEvents) {
  Animator animator(ParseController(EventController()));
  RecordingSink sink;
  ASSERT_TRUE(animator.Play("Jump"));
  animator.Update(0.46f, sink);  // 0.92: Apex, and past the exit time of 0.9
  EXPECT_EQ(sink.Take(), (Fired{"Apex(1.5)"}));
  // 0.125 s is a quarter of Jump, enough to take it from 0.92 to its stop at 1, but only half of
  // the 0.25 s fade. Run has got no further than 0.125, so its step at 0.25 is not due yet.
  animator.Update(0.125f, sink);  // fades to Run; Jump still reaches its end during the fade
  EXPECT_TRUE(animator.IsInState("Run"));
  EXPECT_TRUE(animator.IsInTransition());
  EXPECT_EQ(sink.Take(), (Fired{"Landed(\"ground\")"}));
  animator.Update(0.25f, sink);
  EXPECT_EQ(sink.Take(), (Fired{"Step(0)"}));
}

TEST(AnimatorEvents, ABlendFiresOnlyTheClipsThatContribute) {
  Animator animator(ParseController(EventController()));
  RecordingSink sink;
  ASSERT_TRUE(animator.Play("Move"));
  Simulate(animator, sink, 1.0f);
  EXPECT_TRUE(sink.Take().empty()) << "standing still: Run weighs nothing";
  // Halfway between the thresholds both clips have weight, so Run's events now count; one more
  // second is one pass and gives one pair.
  animator.SetFloat("Speed", 0.5f);
  Simulate(animator, sink, 1.0f);
  EXPECT_EQ(sink.Take(), kTwoSteps);
}

// Plays another state from inside a handler, as "Landed" handing control back would.
class ReplayingSink : public AnimationEventSink {
 public:
  explicit ReplayingSink(Animator& animator) : animator_(animator) {}
  void OnAnimationEvent(const AnimationEvent& event) override {
    fired.push_back(test::Describe(event));
    if (event.function == "Apex") animator_.Play("Wrap", 0, 0.5f);
  }
  Fired fired;

 private:
  Animator& animator_;
};

TEST(AnimatorEvents, HandlersMayPlayStatesWhileEventsAreDelivered) {
  Animator animator(ParseController(EventController()));
  ReplayingSink sink(animator);
  ASSERT_TRUE(animator.Play("Jump"));
  // One second covers the whole of Jump, so Landed is due as well and still arrives after Apex's
  // handler has left the state. Jump's own exit to Run at 0.9 must not override the handler's
  // Play.
  animator.Update(1.0f, sink);
  EXPECT_EQ(sink.fired, (Fired{"Apex(1.5)", "Landed(\"ground\")"})) << "both happened in that update";
  EXPECT_TRUE(animator.IsInState("Wrap"));
  // Wrap goes from 0.5 to 1.0: past Late at 0.95, short of Early at 1.1.
  animator.Update(0.5f, sink);
  EXPECT_EQ(sink.fired.back(), "Late()");
}

}  // namespace
}  // namespace tr

// Helpers shared by the animation tests: parse a controller inline and record the events an update fires.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "platform/animation/AnimationEvent.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerAsset.h"

namespace tr::test {

inline std::shared_ptr<const AnimatorControllerAsset> ParseController(const nlohmann::json& document) {
  AnimatorControllerParseResult result = AnimatorControllerAsset::Parse(document, "test.anim.json");
  EXPECT_TRUE(result) << result.error;
  return result.asset;
}

// "Footstep(1)", "Land()", "Say(\"hi\")", "Scale(0.5)": one line per event, easy to compare as a list.
inline std::string Describe(const AnimationEvent& event) {
  std::ostringstream out;
  out << event.function << "(";
  if (const int* i = std::get_if<int>(&event.argument)) out << *i;
  if (const float* f = std::get_if<float>(&event.argument)) out << *f;
  if (const std::string* s = std::get_if<std::string>(&event.argument)) out << '"' << *s << '"';
  out << ")";
  return out.str();
}

class RecordingSink : public AnimationEventSink {
 public:
  void OnAnimationEvent(const AnimationEvent& event) override { fired.push_back(Describe(event)); }
  // Returns what fired since the last call.
  std::vector<std::string> Take() { return std::exchange(fired, {}); }

  std::vector<std::string> fired;
};

// Runs `seconds` of game time in fixed frames, as the headless frame loop does. The default frame is a power
// of two so that frame times add up exactly and events sitting on a frame boundary fire predictably.
inline void Simulate(Animator& animator, AnimationEventSink& sink, float seconds, float frame = 1.0f / 64.0f) {
  const int frames = static_cast<int>(seconds / frame + 0.5f);
  for (int i = 0; i < frames; ++i) animator.Update(frame, sink);
}

}  // namespace tr::test

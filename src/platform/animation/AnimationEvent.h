// Events authored on clips: an operation name to call, at a normalised clip time, with an optional argument.
// The animator only reports them to a sink; turning them into calls on components is the caller's job.
#pragma once

#include <string>
#include <variant>

namespace tr {

// No argument, an int, a float or a text, exactly as written in the data.
using AnimationEventArgument = std::variant<std::monostate, int, float, std::string>;

struct AnimationEvent {
  float time = 0.0f;                // normalised clip time, 0..1
  std::string function;             // operation to call, by name
  AnimationEventArgument argument;  // optional argument
  int index = 0;                    // position in AnimatorControllerAsset::events, for pre-resolving handlers
};

// Receives the events an update crossed, in the order they happened.
class AnimationEventSink {
 public:
  virtual ~AnimationEventSink() = default;
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

// For callers that want the pose but not the events (previews, benchmarks).
class NullAnimationEventSink final : public AnimationEventSink {
 public:
  void OnAnimationEvent(const AnimationEvent&) override {}
};

}  // namespace tr

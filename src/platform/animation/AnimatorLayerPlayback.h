// One layer of a running controller: the state playing, the state fading out, the transitions between them, the
// events their clips cross and the layer's pose. Parameter values belong to the Animator and are lent in.
#pragma once

#include <span>
#include <vector>

#include "platform/animation/AnimatorControllerAsset.h"
#include "platform/animation/BonePose.h"

namespace tr {

struct AnimatorParameterValue {
  float number = 0.0f;  // Float parameters
  int integer = 0;      // Int parameters
  bool flag = false;    // Bool and Trigger parameters
};

class AnimatorLayerPlayback {
 public:
  // The asset must outlive the playback (the Animator holds it).
  AnimatorLayerPlayback(const AnimatorControllerAsset& asset, int layerIndex);

  // Back to the default state at time 0, no fade, the authored weight.
  void Reset();
  // Starts `state` at normalizedTime; with fadeSeconds > 0 the state playing now fades out over that time.
  void Play(int state, float normalizedTime, float fadeSeconds);
  // Fires at most one transition, then advances the fading-out and the playing state by dt seconds,
  // appending the events each crossed in time order (the fading-out state's first).
  void Update(float dt, std::span<AnimatorParameterValue> parameters, std::vector<const AnimationEvent*>& events);
  // Writes this layer's pose into `out` (cleared first). The scratch poses are as large as `out`.
  void SamplePose(std::span<const AnimatorParameterValue> parameters, std::span<const int> boneToSlot,
                  std::span<BonePose> out, std::span<BonePose> scratchA, std::span<BonePose> scratchB) const;

  const AnimatorLayer& layer() const { return *layer_; }
  int currentState() const { return current_.state; }
  double normalizedTime() const { return current_.time; }  // loops counted: 2.25 is a quarter into the third pass
  bool inTransition() const { return fadeDuration_ > 0.0f; }
  float weight() const { return weight_; }
  void SetWeight(float weight) { weight_ = weight; }

 private:
  struct Playback {
    int state = -1;
    double time = 0.0;     // normalised, loops counted; held at 1 by states that do not loop
    bool started = false;  // once advanced; the first advance also fires events at the start time itself
  };
  // The one or two clips a state plays now; `second` (or -1) weighs `weight`, `first` the rest.
  struct ClipPick {
    int first = -1;
    int second = -1;
    float weight = 0.0f;
  };

  ClipPick PickClips(const AnimatorState& state, std::span<const AnimatorParameterValue> parameters) const;
  bool TryTransitions(std::span<AnimatorParameterValue> parameters);
  bool Holds(const AnimatorTransition& transition, std::span<const AnimatorParameterValue> parameters) const;
  void Advance(Playback& playback, float dt, std::span<const AnimatorParameterValue> parameters,
               std::vector<const AnimationEvent*>& events) const;
  void CollectEvents(const AnimatorState& state, const ClipPick& pick, double from, double to, bool includeFrom,
                     std::vector<const AnimationEvent*>& events) const;
  void SampleState(const Playback& playback, std::span<const AnimatorParameterValue> parameters,
                   std::span<const int> boneToSlot, std::span<BonePose> out, std::span<BonePose> scratch) const;

  const AnimatorControllerAsset* asset_;
  const AnimatorLayer* layer_;
  Playback current_;
  Playback outgoing_;          // the state fading out, while fadeDuration_ > 0
  float fadeElapsed_ = 0.0f;   // seconds into the cross-fade
  float fadeDuration_ = 0.0f;  // seconds; 0 when not fading
  float weight_ = 1.0f;        // override weight over the layers below, 0..1
};

}  // namespace tr

// Animator: one running controller. It owns parameter values, each layer's playback, the events an update
// crosses and the pose of the bones bound to it; it shares its immutable asset with every other instance.
// It knows nothing of scene objects: the caller binds bone names once, copies the pose out and routes events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationEvent.h"
#include "platform/animation/AnimatorControllerAsset.h"
#include "platform/animation/AnimatorLayerPlayback.h"
#include "platform/animation/AnimatorParameterId.h"
#include "platform/animation/BonePose.h"

namespace tr {

class Animator {
 public:
  // Receives data mistakes found at run time (an unknown parameter or state name), each reported once.
  using WarningHandler = std::function<void(const std::string& message)>;

  // Starts every layer in its default state at time 0, with parameters at their defaults. Warnings go to stderr
  // until a handler is set.
  explicit Animator(std::shared_ptr<const AnimatorControllerAsset> asset);

  const AnimatorControllerAsset& asset() const { return *asset_; }
  void SetWarningHandler(WarningHandler handler) { warn_ = std::move(handler); }

  // Parameters by name, or by an id hashed at compile time for hot paths. An unknown name, or one of another
  // type, changes nothing and reads as 0 / false; it is reported once per name, not every frame.
  void SetFloat(std::string_view name, float value) { SetFloat(Id(name), value); }
  void SetInteger(std::string_view name, int value) { SetInteger(Id(name), value); }
  void SetBool(std::string_view name, bool value) { SetBool(Id(name), value); }
  void SetTrigger(std::string_view name) { SetTrigger(Id(name)); }  // stays set until a transition uses it
  void ResetTrigger(std::string_view name) { ResetTrigger(Id(name)); }
  float GetFloat(std::string_view name) const { return GetFloat(Id(name)); }
  int GetInteger(std::string_view name) const { return GetInteger(Id(name)); }
  bool GetBool(std::string_view name) const { return GetBool(Id(name)); }  // also whether a trigger is set

  void SetFloat(AnimatorParameterId id, float value);
  void SetInteger(AnimatorParameterId id, int value);
  void SetBool(AnimatorParameterId id, bool value);
  void SetTrigger(AnimatorParameterId id);
  void ResetTrigger(AnimatorParameterId id);
  float GetFloat(AnimatorParameterId id) const;
  int GetInteger(AnimatorParameterId id) const;
  bool GetBool(AnimatorParameterId id) const;

  // Jumps to a state of a layer at a normalised time (0..1; a looping state may start further, e.g. 2.5).
  // Events before that time do not fire; one exactly at it fires on the next update. Cancels any cross-fade.
  // An unknown state or layer changes nothing, is reported once and returns false.
  bool Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
  // Same, fading the current state out over fadeSeconds.
  bool CrossFade(std::string_view state, float fadeSeconds, int layer = 0, float normalizedTime = 0.0f);

  // A disabled animator does not advance, fires nothing and drives no bone (the pose has no channel set).
  // Enabling again carries on from where it stopped.
  void SetEnabled(bool enabled);
  bool enabled() const { return enabled_; }

  // Parameters back to defaults, each layer to its default state at time 0 and its authored weight.
  void Reset();

  // Advances by dt seconds: per layer, at most one transition, then time; then samples the pose of the bound
  // bones (unless samplePose is false: the pose then stays as it was until SamplePose); then reports the events
  // crossed, in order, to `sink`. A handler may set parameters or Play states (that counts from the next
  // update) but must not call Update. No allocation once warmed up.
  void Update(float dt, AnimationEventSink& sink, bool samplePose = true);
  // Samples the pose of the bound bones as the layers stand now (after an Update that skipped it).
  void SamplePose();

  int layerCount() const { return static_cast<int>(layers_.size()); }
  void SetLayerWeight(int layer, float weight);  // 0..1; layer 0 always counts fully
  float LayerWeight(int layer) const;
  std::string_view CurrentStateName(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const { return CurrentStateName(layer) == state; }
  float NormalizedTime(int layer = 0) const;  // loops counted
  bool IsInTransition(int layer = 0) const;

  // Binds pose slot i to boneNames[i]; a name no clip animates gets a slot that stays unanimated. Call once
  // (it allocates); until then Update samples no pose at all, which suits headless crowds.
  void BindBones(std::span<const std::string> boneNames);
  // Binds asset().boneNames in their order.
  void BindAllBones() { BindBones(asset_->boneNames); }
  // The local pose of each bound bone after the last Update; channels not animated are flagged off.
  std::span<const BonePose> Pose() const { return {pose_.data(), boundCount_}; }

 private:
  // Runtime names are hashed here rather than at compile time; the name is still checked on lookup.
  static AnimatorParameterId Id(std::string_view name) { return AnimatorParameterId(name); }

  int Resolve(AnimatorParameterId id, const char* operation, AnimatorParameterType expected, bool acceptTrigger) const;
  const AnimatorLayerPlayback* Layer(int layer) const;
  bool StartState(std::string_view state, int layer, float normalizedTime, float fadeSeconds, const char* operation);
  // True the first time a key is seen, so a mistake repeated every frame is reported (and formatted) once.
  bool FirstTime(std::uint64_t key) const;
  void Warn(const std::string& message) const;
  void EvaluatePose();

  std::shared_ptr<const AnimatorControllerAsset> asset_;
  std::vector<AnimatorParameterValue> parameters_;
  std::vector<AnimatorLayerPlayback> layers_;
  std::vector<const AnimationEvent*> pendingEvents_;  // reused by every update
  std::vector<int> boneToSlot_;                       // per asset bone: its pose slot, or -1
  std::vector<BonePose> pose_;                        // the pose, then three scratch poses of the same size
  std::size_t boundCount_ = 0;
  bool enabled_ = true;
  bool dispatching_ = false;
  WarningHandler warn_;
  mutable std::vector<std::uint64_t> warned_;  // keys already reported
};

}  // namespace tr

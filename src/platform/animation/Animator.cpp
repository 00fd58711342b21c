/*
 * Holds the live parameter values and one playback per layer for a shared, read-only controller
 * asset, and moves the layers together. Update advances the layers first, then evaluates the pose
 * if asked, and last hands the collected events to the sink. Names are resolved on each call; one
 * that fails is reported once through FirstTime and changes no parameter or playback. BindBones
 * sizes the pose buffer, and until it has been given bones, pose sampling is skipped.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Assert.h"

namespace tr {

namespace {

constexpr std::size_t kScratchPoses = 3;  // layer pose, incoming state, second blend clip

// The operation's hash fills the upper 32 bits and the subject the lower, so SetFloat and SetBool
// on the same bad name are reported separately. The value is widened before the shift so those
// bits are not lost.
std::uint64_t WarningKey(std::string_view operation, std::uint32_t subject) {
  return (static_cast<std::uint64_t>(HashAnimatorName(operation)) << 32) | subject;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorControllerAsset> asset) : asset_(std::move(asset)) {
  TR_ASSERT(asset_ != nullptr, "an Animator needs a parsed controller asset");
  // EvaluatePose uses layers_.front() without a check and relies on this.
  TR_ASSERT(!asset_->layers.empty(), "a controller asset has at least one layer");
  parameters_.resize(asset_->parameters.size());
  layers_.reserve(asset_->layers.size());
  for (std::size_t i = 0; i < asset_->layers.size(); ++i) layers_.emplace_back(*asset_, static_cast<int>(i));
  // -1 means the bone has no slot, so nothing is driven until BindBones.
  boneToSlot_.assign(asset_->boneNames.size(), -1);
  // Enough for the events of a few loops in one update; grows (rarely) only if an update crosses more.
  pendingEvents_.reserve(32);
  Reset();
}

// Restores default parameters and resets the layers. Bone binding, the enabled flag and the list
// of warnings already given stay as they are.
void Animator::Reset() {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    const AnimatorParameter& parameter = asset_->parameters[i];
    parameters_[i] = AnimatorParameterValue{parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool};
  }
  for (AnimatorLayerPlayback& layer : layers_) layer.Reset();
}

// Gives the parameter's index, or -1 when the name is unknown or the type does not fit; setters
// then write nothing and getters return zero or false. Only GetBool passes acceptTrigger, since
// triggers and bools share the flag field.
int Animator::Resolve(AnimatorParameterId id, const char* operation, AnimatorParameterType expected,
                      bool acceptTrigger) const {
  const int index = asset_->FindParameter(id.hash, id.name);
  if (index < 0) {
    if (FirstTime(WarningKey(operation, id.hash))) {
      Warn(std::string(operation) + "(\"" + std::string(id.name) + "\"): unknown parameter");
    }
    return -1;
  }
  const AnimatorParameterType type = asset_->parameters[static_cast<std::size_t>(index)].type;
  if (type == expected || (acceptTrigger && type == AnimatorParameterType::Trigger)) return index;
  if (FirstTime(WarningKey(operation, id.hash))) {
    Warn(std::string(operation) + "(\"" + std::string(id.name) + "\"): \"" + std::string(id.name) + "\" is " +
         DescribeParameterType(type) + " parameter, not " + DescribeParameterType(expected));
  }
  return -1;
}

void Animator::SetFloat(AnimatorParameterId id, float value) {
  const int i = Resolve(id, "SetFloat", AnimatorParameterType::Float, false);
  if (i >= 0) parameters_[static_cast<std::size_t>(i)].number = value;
}

void Animator::SetInteger(AnimatorParameterId id, int value) {
  const int i = Resolve(id, "SetInteger", AnimatorParameterType::Int, false);
  if (i >= 0) parameters_[static_cast<std::size_t>(i)].integer = value;
}

void Animator::SetBool(AnimatorParameterId id, bool value) {
  const int i = Resolve(id, "SetBool", AnimatorParameterType::Bool, false);
  if (i >= 0) parameters_[static_cast<std::size_t>(i)].flag = value;
}

void Animator::SetTrigger(AnimatorParameterId id) {
  const int i = Resolve(id, "SetTrigger", AnimatorParameterType::Trigger, false);
  if (i >= 0) parameters_[static_cast<std::size_t>(i)].flag = true;
}

void Animator::ResetTrigger(AnimatorParameterId id) {
  const int i = Resolve(id, "ResetTrigger", AnimatorParameterType::Trigger, false);
  if (i >= 0) parameters_[static_cast<std::size_t>(i)].flag = false;
}

float Animator::GetFloat(AnimatorParameterId id) const {
  const int i = Resolve(id, "GetFloat", AnimatorParameterType::Float, false);
  return i >= 0 ? parameters_[static_cast<std::size_t>(i)].number : 0.0f;
}

int Animator::GetInteger(AnimatorParameterId id) const {
  const int i = Resolve(id, "GetInteger", AnimatorParameterType::Int, false);
  return i >= 0 ? parameters_[static_cast<std::size_t>(i)].integer : 0;
}

bool Animator::GetBool(AnimatorParameterId id) const {
  const int i = Resolve(id, "GetBool", AnimatorParameterType::Bool, true);
  return i >= 0 && parameters_[static_cast<std::size_t>(i)].flag;
}

bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
  return StartState(state, layer, normalizedTime, 0.0f, "Play");
}

// A negative fade becomes 0, which makes the call behave like Play.
bool Animator::CrossFade(std::string_view state, float fadeSeconds, int layer, float normalizedTime) {
  return StartState(state, layer, normalizedTime, std::max(0.0f, fadeSeconds), "CrossFade");
}

bool Animator::StartState(std::string_view state, int layer, float normalizedTime, float fadeSeconds,
                          const char* operation) {
  // Mixing in the layer lets the same bad state name be reported once for each layer. Layer 0 adds
  // nothing and leaves the name's hash as it is.
  const std::uint64_t key =
      WarningKey(operation, HashAnimatorName(state) ^ static_cast<std::uint32_t>(layer) * 0x9E3779B9u);
  if (layer < 0 || layer >= layerCount()) {
    if (FirstTime(key)) {
      Warn(std::string(operation) + "(\"" + std::string(state) + "\", layer " + std::to_string(layer) +
           "): no such layer; the controller has " + std::to_string(layerCount()));
    }
    return false;
  }
  AnimatorLayerPlayback& playback = layers_[static_cast<std::size_t>(layer)];
  const int index = playback.layer().FindState(state);
  if (index < 0) {
    if (FirstTime(key)) {
      Warn(std::string(operation) + "(\"" + std::string(state) + "\", layer " + std::to_string(layer) +
           "): unknown state in layer \"" + playback.layer().name + "\"");
    }
    return false;
  }
  playback.Play(index, normalizedTime, fadeSeconds);
  return true;
}

// Layer times are untouched, so playback resumes where it stopped. Enabling does not sample: a
// cleared pose is filled by the next sampling Update or by SamplePose.
void Animator::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled_) ClearPose(pose_);
}

const AnimatorLayerPlayback* Animator::Layer(int layer) const {
  if (layer < 0 || layer >= layerCount()) return nullptr;
  return &layers_[static_cast<std::size_t>(layer)];
}

// Layer 0 is the base the others are blended over and has a fixed weight of 1, so setting it is
// ignored, as is a layer out of range. A weight of 1.4 is stored as 1.
void Animator::SetLayerWeight(int layer, float weight) {
  if (layer <= 0 || layer >= layerCount()) return;
  layers_[static_cast<std::size_t>(layer)].SetWeight(std::clamp(weight, 0.0f, 1.0f));
}

float Animator::LayerWeight(int layer) const {
  if (layer == 0) return 1.0f;
  const AnimatorLayerPlayback* playback = Layer(layer);
  return playback != nullptr ? playback->weight() : 0.0f;
}

// The view refers to text held by the asset, so it must not be kept longer than the asset. It is
// empty for a layer out of range.
std::string_view Animator::CurrentStateName(int layer) const {
  const AnimatorLayerPlayback* playback = Layer(layer);
  if (playback == nullptr) return {};
  return playback->layer().states[static_cast<std::size_t>(playback->currentState())].name;
}

// A layer out of range gives 0, the same value as a state at its start.
float Animator::NormalizedTime(int layer) const {
  const AnimatorLayerPlayback* playback = Layer(layer);
  return playback != nullptr ? static_cast<float>(playback->normalizedTime()) : 0.0f;
}

bool Animator::IsInTransition(int layer) const {
  const AnimatorLayerPlayback* playback = Layer(layer);
  return playback != nullptr && playback->inTransition();
}

// Maps asset bones to the caller's slots. With asset bones hip, arm and foot, binding {foot, hip,
// tail} gives 1, -1 and 0; slot 2 is kept for the unknown tail but never driven.
void Animator::BindBones(std::span<const std::string> boneNames) {
  std::fill(boneToSlot_.begin(), boneToSlot_.end(), -1);
  for (std::size_t slot = 0; slot < boneNames.size(); ++slot) {
    const int bone = asset_->FindBone(boneNames[slot]);
    // A name given twice drives only its first slot.
    if (bone >= 0 && boneToSlot_[static_cast<std::size_t>(bone)] < 0) {
      boneToSlot_[static_cast<std::size_t>(bone)] = static_cast<int>(slot);
    }
  }
  boundCount_ = boneNames.size();
  // One block holds the result followed by the scratch poses: 20 names give 80 entries, of which 0
  // to 19 are the result. Unknown and repeated names count too, so slots match the caller's
  // indexes.
  pose_.assign(boundCount_ * (1 + kScratchPoses), BonePose{});
}

// Evaluates at the current layer times without moving them or firing events.
void Animator::SamplePose() {
  if (enabled_ && boundCount_ > 0) EvaluatePose();
}

void Animator::Update(float dt, AnimationEventSink& sink, bool samplePose) {
  // A nested call would clear pendingEvents_ while the loop below is still walking it.
  TR_ASSERT(!dispatching_, "Animator::Update called from one of its own event handlers");
  if (!enabled_) return;
  // The negated test turns NaN as well as negative steps into 0. The layers are still updated with
  // a zero step.
  if (!(dt > 0.0f)) dt = 0.0f;
  pendingEvents_.clear();
  for (AnimatorLayerPlayback& layer : layers_) layer.Update(dt, parameters_, pendingEvents_);
  // Sampled before the events leave, so a state played by a handler does not show in this update's
  // pose.
  if (samplePose && boundCount_ > 0) EvaluatePose();
  // Events leave after every layer has moved, so a handler that plays a state or sets a parameter
  // changes the next update, never the walk in progress.
  dispatching_ = true;
  for (const AnimationEvent* event : pendingEvents_) {
    if (!enabled_) break;  // a handler disabled us: a disabled animator fires nothing
    sink.OnAnimationEvent(*event);
  }
  dispatching_ = false;
}

// Samples the base layer straight into the result, then each weighted layer into layerPose, and
// blends that over what is there. The order matters: later layers lie over earlier ones. The spans
// are views into pose_, so pose_ must not be resized while they are in use.
void Animator::EvaluatePose() {
  const std::span<BonePose> all(pose_);
  const std::span<BonePose> pose = all.subspan(0, boundCount_);
  const std::span<BonePose> layerPose = all.subspan(boundCount_, boundCount_);
  const std::span<BonePose> scratchA = all.subspan(2 * boundCount_, boundCount_);
  const std::span<BonePose> scratchB = all.subspan(3 * boundCount_, boundCount_);
  layers_.front().SamplePose(parameters_, boneToSlot_, pose, scratchA, scratchB);
  for (std::size_t i = 1; i < layers_.size(); ++i) {
    const float weight = layers_[i].weight();
    // Skips layers that would add nothing before paying for their sampling; a NaN weight fails the
    // test too.
    if (!(weight > 0.0f)) continue;
    layers_[i].SamplePose(parameters_, boneToSlot_, layerPose, scratchA, scratchB);
    BlendPoseOver(pose, layerPose, weight);
  }
}

// Records the key as it answers, so a second call with the same key gives false. Callers therefore
// ask only when they are about to warn. The const getters reach this through Resolve, which is why
// it is const although it adds to warned_.
bool Animator::FirstTime(std::uint64_t key) const {
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return false;
  warned_.push_back(key);
  return true;
}

// Puts the asset's file name in front, giving for example "run.json: SetFloat("x"): unknown
// parameter".
void Animator::Warn(const std::string& message) const {
  const std::string full = asset_->fileName + ": " + message;
  if (warn_) {
    warn_(full);
  } else {
    std::fprintf(stderr, "%s\n", full.c_str());
  }
}

}  // namespace tr

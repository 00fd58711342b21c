#include "platform/animation/AnimatorLayerPlayback.h"

#include <algorithm>
#include <cmath>

namespace tr {

namespace {

constexpr double kMaxEventPasses = 4.0;  // passes of a looping state whose events one update fires

// A time a state may start at: states that do not loop stop at 1.
double StartTime(const AnimatorState& state, float normalizedTime) {
  if (!(normalizedTime > 0.0f)) return 0.0;
  const double t = static_cast<double>(normalizedTime);
  return state.loop ? t : std::min(t, 1.0);
}

}  // namespace

AnimatorLayerPlayback::AnimatorLayerPlayback(const AnimatorControllerAsset& asset, int layerIndex)
    : asset_(&asset), layer_(&asset.layers[static_cast<std::size_t>(layerIndex)]) {
  Reset();
}

void AnimatorLayerPlayback::Reset() {
  current_ = Playback{layer_->defaultState, 0.0, false};
  outgoing_ = Playback{};
  fadeElapsed_ = 0.0f;
  fadeDuration_ = 0.0f;
  weight_ = layer_->weight;
}

void AnimatorLayerPlayback::Play(int state, float normalizedTime, float fadeSeconds) {
  if (fadeSeconds > 0.0f) {
    // A fade that interrupts a fade drops the older outgoing state: only the latest two ever blend.
    outgoing_ = current_;
    fadeElapsed_ = 0.0f;
    fadeDuration_ = fadeSeconds;
  } else {
    outgoing_ = Playback{};
    fadeElapsed_ = 0.0f;
    fadeDuration_ = 0.0f;
  }
  current_ = Playback{state, StartTime(layer_->states[static_cast<std::size_t>(state)], normalizedTime), false};
}

void AnimatorLayerPlayback::Update(float dt, std::span<AnimatorParameterValue> parameters,
                                   std::vector<const AnimationEvent*>& events) {
  // Transitions first, so a trigger set before this update already plays during it.
  TryTransitions(parameters);
  if (fadeDuration_ > 0.0f) {
    // The outgoing state keeps firing its events until the fade ends: gameplay may wait on one of them.
    Advance(outgoing_, dt, parameters, events);
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeDuration_) {
      outgoing_ = Playback{};
      fadeElapsed_ = 0.0f;
      fadeDuration_ = 0.0f;
    }
  }
  Advance(current_, dt, parameters, events);
}

bool AnimatorLayerPlayback::TryTransitions(std::span<AnimatorParameterValue> parameters) {
  const AnimatorTransition* chosen = nullptr;
  for (const AnimatorTransition& transition : layer_->anyStateTransitions) {
    // Without this an any-state transition whose conditions stay true would restart its target every update.
    if (transition.target == current_.state && !transition.canTransitionToSelf) continue;
    if (Holds(transition, parameters)) {
      chosen = &transition;
      break;
    }
  }
  if (chosen == nullptr) {
    for (const AnimatorTransition& transition : layer_->states[static_cast<std::size_t>(current_.state)].transitions) {
      if (Holds(transition, parameters)) {
        chosen = &transition;
        break;
      }
    }
  }
  if (chosen == nullptr) return false;
  for (const AnimatorCondition& condition : chosen->conditions) {
    const auto index = static_cast<std::size_t>(condition.parameter);
    if (asset_->parameters[index].type == AnimatorParameterType::Trigger) parameters[index].flag = false;
  }
  Play(chosen->target, chosen->offset, chosen->duration);
  return true;
}

bool AnimatorLayerPlayback::Holds(const AnimatorTransition& transition,
                                  std::span<const AnimatorParameterValue> parameters) const {
  if (transition.hasExitTime && current_.time < static_cast<double>(transition.exitTime)) return false;
  for (const AnimatorCondition& condition : transition.conditions) {
    const auto index = static_cast<std::size_t>(condition.parameter);
    const AnimatorParameterValue& value = parameters[index];
    const bool isInt = asset_->parameters[index].type == AnimatorParameterType::Int;
    bool holds = false;
    switch (condition.mode) {
      case AnimatorConditionMode::If: holds = value.flag; break;
      case AnimatorConditionMode::IfNot: holds = !value.flag; break;
      case AnimatorConditionMode::Greater:
        holds = isInt ? value.integer > condition.intThreshold : value.number > condition.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = isInt ? value.integer < condition.intThreshold : value.number < condition.threshold;
        break;
      case AnimatorConditionMode::Equals: holds = value.integer == condition.intThreshold; break;
      case AnimatorConditionMode::NotEqual: holds = value.integer != condition.intThreshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

AnimatorLayerPlayback::ClipPick AnimatorLayerPlayback::PickClips(
    const AnimatorState& state, std::span<const AnimatorParameterValue> parameters) const {
  if (state.clip >= 0) return ClipPick{state.clip, -1, 0.0f};
  const float value = parameters[static_cast<std::size_t>(state.blendParameter)].number;
  const std::vector<AnimatorBlendPoint>& points = state.blend;
  if (!(value > points.front().threshold)) return ClipPick{points.front().clip, -1, 0.0f};
  if (!(value < points.back().threshold)) return ClipPick{points.back().clip, -1, 0.0f};
  std::size_t upper = 1;
  while (!(value < points[upper].threshold)) ++upper;  // the loop ends: value is below the last threshold
  const AnimatorBlendPoint& a = points[upper - 1];
  const AnimatorBlendPoint& b = points[upper];
  if (value == a.threshold) return ClipPick{a.clip, -1, 0.0f};
  return ClipPick{a.clip, b.clip, (value - a.threshold) / (b.threshold - a.threshold)};
}

void AnimatorLayerPlayback::Advance(Playback& playback, float dt, std::span<const AnimatorParameterValue> parameters,
                                    std::vector<const AnimationEvent*>& events) const {
  const AnimatorState& state = layer_->states[static_cast<std::size_t>(playback.state)];
  const ClipPick pick = PickClips(state, parameters);
  float speed = state.speed;
  if (state.speedParameter >= 0) {
    speed *= std::max(0.0f, parameters[static_cast<std::size_t>(state.speedParameter)].number);
  }
  // A blend's clips share one normalised time, so its pass lasts the weighted mean of their lengths.
  float length = asset_->clips[static_cast<std::size_t>(pick.first)].length;
  if (pick.second >= 0) {
    length += (asset_->clips[static_cast<std::size_t>(pick.second)].length - length) * pick.weight;
  }
  const double from = playback.time;
  double to = from + static_cast<double>(dt * speed) / static_cast<double>(length);
  if (!state.loop) to = std::min(to, 1.0);
  CollectEvents(state, pick, from, to, !playback.started, events);
  playback.time = to;
  playback.started = true;
}

void AnimatorLayerPlayback::CollectEvents(const AnimatorState& state, const ClipPick& pick, double from, double to,
                                          bool includeFrom, std::vector<const AnimationEvent*>& events) const {
  const std::span<const AnimationEvent> a = asset_->clips[static_cast<std::size_t>(pick.first)].events;
  std::span<const AnimationEvent> b;
  if (pick.second >= 0) b = asset_->clips[static_cast<std::size_t>(pick.second)].events;
  if (a.empty() && b.empty()) return;
  if (to == from && !includeFrom) return;
  // Pass k of a looping state covers times k..k+1, so an event at e happens at k + e. The window is (from, to],
  // plus `from` itself on a state's first update; an event at 1 and the next pass's event at 0 share a moment
  // and both fire there. States that do not loop have the single pass 0.
  const double lastPass = state.loop ? std::floor(to) : 0.0;
  // A speed parameter set far too high would loop a state thousands of times in one update: its events
  // fire for the last few passes only, and the frame goes on.
  const double firstPass = state.loop ? std::max(std::floor(from), lastPass - kMaxEventPasses) : 0.0;
  for (double pass = firstPass; pass <= lastPass; pass += 1.0) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() || j < b.size()) {
      // Merge the two clips' lists so that events leave in time order.
      const bool takeA = j >= b.size() || (i < a.size() && a[i].time <= b[j].time);
      const AnimationEvent& event = takeA ? a[i++] : b[j++];
      const double at = pass + static_cast<double>(event.time);
      if (at > to) break;
      if (at > from || (includeFrom && at == from)) events.push_back(&event);
    }
  }
}

void AnimatorLayerPlayback::SamplePose(std::span<const AnimatorParameterValue> parameters,
                                       std::span<const int> boneToSlot, std::span<BonePose> out,
                                       std::span<BonePose> scratchA, std::span<BonePose> scratchB) const {
  if (fadeDuration_ > 0.0f) {
    SampleState(outgoing_, parameters, boneToSlot, out, scratchB);
    SampleState(current_, parameters, boneToSlot, scratchA, scratchB);
    BlendPoseOver(out, scratchA, std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f));
  } else {
    SampleState(current_, parameters, boneToSlot, out, scratchA);
  }
}

void AnimatorLayerPlayback::SampleState(const Playback& playback, std::span<const AnimatorParameterValue> parameters,
                                        std::span<const int> boneToSlot, std::span<BonePose> out,
                                        std::span<BonePose> scratch) const {
  ClearPose(out);
  const AnimatorState& state = layer_->states[static_cast<std::size_t>(playback.state)];
  const ClipPick pick = PickClips(state, parameters);
  const double whole = state.loop ? playback.time - std::floor(playback.time) : std::min(playback.time, 1.0);
  const auto t = static_cast<float>(whole);
  asset_->clips[static_cast<std::size_t>(pick.first)].Sample(t, boneToSlot, out);
  if (pick.second >= 0) {
    ClearPose(scratch);
    asset_->clips[static_cast<std::size_t>(pick.second)].Sample(t, boneToSlot, scratch);
    BlendPoseOver(out, scratch, pick.weight);
  }
}

}  // namespace tr
